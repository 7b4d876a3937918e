// The zip writer and the book-package writer, read back with minizip's reader.
#include "ZipContents.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/common/BookPackage.h"
#include "tools/common/TypefacePackage.h"
#include "tools/common/ZipWriter.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace {

// Writes small archives into a temporary directory and reads them back through readZip, which is
// independent of the writer under test. The first tests drive ZipWriter directly in its order of
// open, add and close, including what happens once a step has failed. The later ones go through
// the book and typeface writers built for whole packages, and look at entry order, content and
// which files remain on disk after success or failure.
TEST(ZipWriter, EntriesComeBackInOrderWithTheirContent) {
    support::TempDir dir("bookgen");
    const std::string big(100000, 'x');
    tools::ZipWriter zip;
    ASSERT_TRUE(zip.open(dir.file("a.zip")));
    ASSERT_TRUE(zip.addFile("first.txt", "第一\n"));
    ASSERT_TRUE(zip.addDirectory("sub/"));
    ASSERT_TRUE(zip.addFile("sub/big.txt", big));
    ASSERT_TRUE(zip.addFile("sub/empty.txt", ""));
    ASSERT_TRUE(zip.close());

    const auto entries = readZip(dir.file("a.zip"));
    ASSERT_EQ(entries.size(), 4u);
    const char* names[] = {"first.txt", "sub/", "sub/big.txt", "sub/empty.txt"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(entries[i].name, names[i]);
    EXPECT_EQ(entries[0].data, "第一\n");
    // Method 8 is deflate and method 0 is stored in the zip format. A directory entry has no data
    // to compress.
    EXPECT_EQ(entries[0].method, 8);
    EXPECT_EQ(entries[1].method, 0);
    EXPECT_TRUE(entries[1].data.empty());
    EXPECT_EQ(entries[2].data, big);
    EXPECT_LT(support::readFile(dir.file("a.zip")).size(), 10000u);   // really deflated
    EXPECT_TRUE(entries[3].data.empty());
}

// Two archives written one after the other must not differ by a byte, so nothing that varies
// between runs, such as the current time, may enter the file.
TEST(ZipWriter, SameContentGivesTheSameBytes) {
    support::TempDir dir("bookgen");
    for (const char* name : {"one.zip", "two.zip"}) {
        tools::ZipWriter zip;
        ASSERT_TRUE(zip.open(dir.file(name)));
        ASSERT_TRUE(zip.addDirectory("text/"));
        ASSERT_TRUE(zip.addFile("text/001.txt", "学而时习之\n"));
        ASSERT_TRUE(zip.close());
    }
    const std::string one = support::readFile(dir.file("one.zip"));
    EXPECT_FALSE(one.empty());
    EXPECT_EQ(one, support::readFile(dir.file("two.zip")));
    const auto entries = readZip(dir.file("one.zip"));
    ASSERT_EQ(entries.size(), 2u);
    // 1980-01-01 00:00 in MS-DOS form: day 1, month 1, year 0.
    EXPECT_EQ(entries[1].dosDate, 0x00210000u);
}

TEST(ZipWriter, FailuresAreReportedAndSticky) {
    support::TempDir dir("bookgen");
    tools::ZipWriter missingDir;
    EXPECT_FALSE(missingDir.open(dir.file("no/such/dir/a.zip")));
    // After a failed open every later call reports failure too, so a caller may check only the
    // result of close.
    EXPECT_FALSE(missingDir.addFile("a.txt", "a"));
    EXPECT_FALSE(missingDir.close());

    tools::ZipWriter zip;
    ASSERT_TRUE(zip.open(dir.file("b.zip")));
    EXPECT_FALSE(zip.addDirectory("text"));   // a directory name must end with "/"
    // The name is valid here; the call fails because the directory before it was refused.
    EXPECT_FALSE(zip.addFile("a.txt", "a"));
    EXPECT_FALSE(zip.close());
}

// The first argument is the zero-based index and the second the number of chapters. The width
// comes from the total, not from the index, so all names in one book have equal length and sort in
// reading order: index 0 gives 001 among 999 chapters but 0001 among 1000.
TEST(BookPackage, ChapterEntryNamesWidenPastNineHundredNinetyNine) {
    EXPECT_EQ(tools::chapterEntryName(0, 1), "text/001.txt");
    EXPECT_EQ(tools::chapterEntryName(41, 999), "text/042.txt");
    EXPECT_EQ(tools::chapterEntryName(0, 1000), "text/0001.txt");
    EXPECT_EQ(tools::chapterEntryName(999, 1000), "text/1000.txt");
}

TEST(BookPackage, DescriptorFirstThenCoverThenTextDirectoryThenChapters) {
    support::TempDir dir("bookgen");
    tools::BookPackageContent book;
    // The quotation marks check that the name is escaped in the JSON descriptor; they must come
    // back unchanged after parsing.
    book.name = "测试\"书\"";
    book.coverPng = std::string("\x89PNG\r\n\x1a\n", 8) + "fake";
    book.chapters = {{"卷一", "甲\n乙\n"}, {"卷二", "丙\n"}};
    ASSERT_TRUE(tools::writeBookPackage(dir.file("book.zip"), book));
    // The ".part" name must be gone once the package has been written.
    EXPECT_FALSE(std::filesystem::exists(dir.file("book.zip.part")));

    const auto entries = readZip(dir.file("book.zip"));
    ASSERT_EQ(entries.size(), 5u);
    const char* names[] = {"init.txt", "cover.png", "text/", "text/001.txt", "text/002.txt"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(entries[i].name, names[i]);
    EXPECT_EQ(entries[1].data, book.coverPng);
    EXPECT_EQ(entries[3].data, "甲\n乙\n");
    EXPECT_EQ(entries[4].data, "丙\n");
    // Index 2 is left out because it is the directory entry.
    for (std::size_t i : {0u, 1u, 3u, 4u}) EXPECT_EQ(entries[i].method, 8) << names[i];

    rapidjson::Document d;
    d.Parse(entries[0].data.c_str());
    ASSERT_FALSE(d.HasParseError());
    EXPECT_STREQ(d["mingcheng"].GetString(), "测试\"书\"");
    EXPECT_STREQ(d["fengmian"].GetString(), "cover.png");
    ASSERT_EQ(d["zhangjie"].Size(), 2u);
    EXPECT_STREQ(d["zhangjie"][1]["biaoti"].GetString(), "卷二");
    EXPECT_STREQ(d["zhangjie"][1]["lujing"].GetString(), "/text/002.txt");
}

TEST(BookPackage, UnwritablePathFailsWithoutLeavingFiles) {
    support::TempDir dir("bookgen");
    tools::BookPackageContent book;
    book.name = "书";
    // The parent directory does not exist and must not be created as a side effect, unlike with
    // writeTypefacePackage below, which makes its "out" directory itself.
    EXPECT_FALSE(tools::writeBookPackage(dir.file("missing/book.zip"), book));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(TypefacePackage, HoldsTheFontUnderItsRowName) {
    support::TempDir dir("bookgen");
    // The explicit length 8 is needed because the header contains zero bytes, at which a plain C
    // string would end.
    dir.write("font.ttc", std::string("ttcf\0\1\0\0", 8) + std::string(5000, 'f'));
    ASSERT_TRUE(tools::writeTypefacePackage(dir.file("out/uming.zip"), "uming.ttc", dir.file("font.ttc")));
    const auto entries = readZip(dir.file("out/uming.zip"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "uming.ttc");
    EXPECT_EQ(entries[0].data, support::readFile(dir.file("font.ttc")));

    EXPECT_FALSE(tools::writeTypefacePackage(dir.file("out/none.zip"), "x.ttf", dir.file("missing.ttf")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/none.zip")));
    // A missing font must leave neither the final file nor the partial one behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/none.zip.part")));
}

}   // namespace
