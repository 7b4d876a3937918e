// Package import: a book package onto the shelf, its table of contents, and typeface packages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/BookProtocol.h"
#include "storage/FileWrite.h"
#include "storage/Limits.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "tests/import/ZipFixture.h"
#include "tests/storage/TestHome.h"

using testhome::Home;
namespace fs = std::filesystem;

namespace {
// Puts a book on the shelf as a row whose package is named after its ID, which is the zip name the
// tests then import. The store name is built from the ID too, so it differs from book to book.
bool enterBook(const std::string& bookID) {
    return SQLBook::insert_book_model(bookID, "n", "a", "", "", "", "s" + bookID, "", "", "t", true, bookID + ".zip",
                                      "", "t");
}
// Writes the descriptor straight into the book's directory, so a test can try any JSON without
// packing a zip. The directory is made first because ofstream does not create it.
void writeDescriptor(const Home& home, const std::string& bookID, const std::string& json) {
    fs::create_directories(home.package + bookID);
    std::ofstream(home.package + bookID + "/init.txt") << json;
}
}   // namespace

TEST(Import, BookPackageOntoTheShelf) {
    Home home;
    // A fixed clock makes the stored times predictable. 9:05:02 on 7 March 2014 is expected as
    // 2014030790502: month, day, minute and second are padded to two digits, the hour is not.
    SQLProtocol::setTimeSource([] { return testhome::localTime(2014, 3, 7, 9, 5, 2); });
    ASSERT_TRUE(enterBook("20140307100000"));
    ASSERT_TRUE(SQLBook::update_book_storefinish("20140307100000"));
    ASSERT_TRUE(zipfixture::writeZip(home.package + "20140307100000.zip", zipfixture::bookPackage("论语", 3)));
    ASSERT_TRUE(BookProtocol::FileUtils_BookOfZipToJson("20140307100000", "20140307100000.zip"));
    EXPECT_FALSE(fs::exists(home.package + "20140307100000.zip"));   // deleted on success
    EXPECT_TRUE(fs::exists(home.package + "20140307100000/text/003.txt"));
    // One import call has done all of this: unpacked the files, set bookfinish, stored the cover
    // path with the book ID in front and stamped the time.
    EXPECT_EQ(testhome::query(home.working(), "SELECT bookfinish, booksprite, booktime FROM susbook"),
              (testhome::Rows{{"1", "20140307100000/cover.png", "2014030790502"}}));
    EXPECT_EQ(testhome::query(home.working(),
                              "SELECT name, readsection, readchapter, readtime, recordtime, read FROM susrecord"),
              (testhome::Rows{{"论语", "1", "1", "2014030790502", "2014030790502", "0"}}));
    // The book database holds empty section and directory tables.
    EXPECT_EQ(testhome::scalar(home.book("20140307100000"), "SELECT COUNT(*) FROM susdirectory"), "0");

    // First opening: three chapters get sectionIDs 1 to 3 in array order.
    ASSERT_TRUE(BookProtocol::FileUtils_BookOfJsonToDirectory("20140307100000"));
    // Ordering by ID gives the order of insertion, so this also checks that sectionID follows the
    // order of the chapters in the descriptor.
    EXPECT_EQ(
        testhome::query(home.book("20140307100000"), "SELECT sectionID, title, path FROM susdirectory ORDER BY ID"),
        (testhome::Rows{
            {"1", "第1章", "/text/001.txt"}, {"2", "第2章", "/text/002.txt"}, {"3", "第3章", "/text/003.txt"}}));
    EXPECT_TRUE(SQLBook::get_book_directoryfinish("20140307100000"));
}

TEST(Import, DirectoryThatCannotBeWrittenIsBuiltAgainAtTheNextOpening) {
    Home home;
    ASSERT_TRUE(enterBook("8"));
    ASSERT_TRUE(zipfixture::writeZip(home.package + "8.zip", zipfixture::bookPackage("大学", 3)));
    ASSERT_TRUE(BookProtocol::FileUtils_BookOfZipToJson("8", "8.zip"));
    const std::string sections = "SELECT sectionID FROM susdirectory ORDER BY ID";
    // The trigger lets sections 1 and 2 in and aborts the insert of section 3, so the failure
    // comes in the middle of writing the directory.
    ASSERT_TRUE(testhome::exec(home.book("8"),
                               "CREATE TRIGGER refuse AFTER INSERT ON susdirectory WHEN NEW.sectionID = 3 "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_FALSE(BookProtocol::FileUtils_BookOfJsonToDirectory("8"));
    EXPECT_FALSE(SQLBook::get_book_directoryfinish("8"));
    // No rows at all, not the two that went in before the abort: the directory is written whole or
    // not. Together with the unset flag this is what lets the next opening start over.
    EXPECT_EQ(testhome::query(home.book("8"), sections), testhome::Rows{});

    ASSERT_TRUE(testhome::exec(home.book("8"), "DROP TRIGGER refuse"));
    EXPECT_TRUE(BookProtocol::FileUtils_BookOfJsonToDirectory("8"));
    EXPECT_TRUE(SQLBook::get_book_directoryfinish("8"));
    // Exactly three rows after the second attempt; anything left over from the first would show
    // here as a duplicate.
    EXPECT_EQ(testhome::query(home.book("8"), sections), (testhome::Rows{{"1"}, {"2"}, {"3"}}));
}

TEST(Import, DescriptorShapes) {
    struct Case {
        const char* what;
        std::string json;
        // The same value is expected from the directory step and its finished flag, so a readable
        // descriptor without chapters counts as finished with an empty directory.
        bool entered;               // FileUtils_BookOfJsonToBackstory
        testhome::Rows record;      // name of the record; booksprite of the shelf row
        testhome::Rows directory;   // after FileUtils_BookOfJsonToDirectory
    };
    // A record of two empty strings means the book was entered with nothing usable in the
    // descriptor; an empty list means no record was made. Members of the wrong type read as empty
    // text, yet their chapters still take a number, so the two odd chapters become sections 1 and
    // 2. A cover that leaves the book is dropped while the book itself is entered. The closed
    // brackets are well-formed JSON and are refused for their depth alone.
    const std::vector<Case> cases = {
        {"array root", "[1, 2, 3]", true, {{"", ""}}, {}},
        {"no zhangjie", "{\"mingcheng\": \"大学\"}", true, {{"大学", ""}}, {}},
        {"zhangjie not an array", "{\"zhangjie\": {\"biaoti\": \"x\"}}", true, {{"", ""}}, {}},
        {"jpg cover", "{\"fengmian\": \"cover.jpg\"}", true, {{"", "123/cover.jpg"}}, {}},
        {"members of other types",
         "{\"mingcheng\": 5, \"zhangjie\": [{\"biaoti\": 1}, {\"lujing\": \"/b.txt\", \"extra\": true}]}",
         true,
         {{"", ""}},
         {{"1", "", ""}, {"2", "", "/b.txt"}}},
        {"not JSON", "{\"mingcheng\": ", false, {}, {}},
        // The shelf would later write the downloaded cover where this points.
        {"cover leaving the book",
         "{\"mingcheng\": \"书\", \"fengmian\": \"../../../../../../../../../../../../tmp/pwned.png\"}",
         true,
         {{"书", ""}},
         {}},
        {"cover with an absolute path", "{\"fengmian\": \"/etc/passwd\"}", true, {{"", ""}}, {}},
        {"nested beyond the limit", std::string(1000000, '['), false, {}, {}},
        {"deep but closed", std::string(100000, '[') + std::string(100000, ']'), false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Home home;
        ASSERT_TRUE(enterBook("123"));
        writeDescriptor(home, "123", c.json);
        EXPECT_EQ(BookProtocol::FileUtils_BookOfJsonToBackstory("123"), c.entered);
        // The join yields a row only once a reading record exists, so a refused descriptor gives
        // no rows even though the shelf row is there.
        EXPECT_EQ(testhome::query(home.working(),
                                  "SELECT r.name, b.booksprite FROM susrecord r JOIN susbook b "
                                  "ON b.bookID = r.bookID"),
                  c.record);
        EXPECT_EQ(BookProtocol::FileUtils_BookOfJsonToDirectory("123"), c.entered);
        EXPECT_EQ(SQLBook::get_book_directoryfinish("123"), c.entered);
        EXPECT_EQ(testhome::query(home.book("123"), "SELECT sectionID, title, path FROM susdirectory ORDER BY ID"),
                  c.directory);
    }
}

// Packages built to harm: none is entered, whatever it holds, and none writes outside its
// book's directory or beyond the limits.
TEST(Import, HostilePackagesAreNeverEntered) {
    // Twice the 100000 bytes that the full-disk case allows, so writing this chapter has to fail
    // partway.
    const std::string text(200000, 'x');
    struct Case {
        const char* what;
        zipfixture::Entries entries;
        std::vector<zipfixture::RawEntry> raw;   // used when entries is empty
        uint64_t diskFullAfter;                  // bytes of a file until the disk is full (0: never)
    };
    // Each case fails at a different point: the size of the unpacked data, the number of entries,
    // the checksum, the write itself. In the raw entries the last field is the CRC; init.txt
    // carries its real one, while 001.txt claims 7 for the text abc.
    const std::vector<Case> cases = {
        {"a bomb: a chapter of zeros",
         {{"init.txt", "{}"}, {"text/", ""}, {"text/001.txt", std::string(20 * Limits::kMiB, '\0')}},
         {},
         0},
        {"more entries than the limit", zipfixture::beyondTheEntryLimit(), {}, 0},
        {"a chapter whose CRC does not match",
         {},
         {{"init.txt", "{}", false, 2, zipfixture::crcOf("{}")}, {"001.txt", "abc", false, 3, 7}},
         0},
        {"a full disk", {{"init.txt", "{}"}, {"001.txt", text}}, {}, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Home home;
        ASSERT_TRUE(enterBook("9"));
        std::string package = home.package + "9.zip";
        ASSERT_TRUE(zipfixture::writePackage(package, c.entries, c.raw));
        // The hook answers false once a file has reached the given size, which makes the write
        // fail. The two bytes of init.txt pass, the 200000 of 001.txt do not. It holds a reference
        // to the current case, so it must be cleared before the loop moves on.
        if (c.diskFullAfter)
            FileWrite::setFaultHook([&](const std::string&, uint64_t written) { return written < c.diskFullAfter; });
        EXPECT_FALSE(BookProtocol::FileUtils_BookOfZipToJson("9", "9.zip"));
        FileWrite::setFaultHook({});
        EXPECT_EQ(testhome::scalar(home.working(), "SELECT bookfinish FROM susbook"), "0");
        EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susrecord"), "0");
        uintmax_t unpacked = 0;
        // The iterator throws if the directory is missing, so this relies on the import creating
        // it even for a package it refuses.
        for (const auto& entry : fs::recursive_directory_iterator(home.package + "9"))
            if (entry.is_regular_file()) unpacked += entry.file_size();
        // The bomb would unpack to 20 MiB, so this bound shows that unpacking stopped early
        // instead of being undone only in the shelf rows.
        EXPECT_LE(unpacked, 2 * Limits::kMiB);
    }
}

TEST(Import, FailuresKeepThePackage) {
    Home home;
    ASSERT_TRUE(enterBook("9"));
    // Missing package: false, no rows.
    EXPECT_FALSE(BookProtocol::FileUtils_BookOfZipToJson("9", "9.zip"));
    // The book's directory is made before the package is opened, so it exists even when there was
    // nothing to unpack.
    EXPECT_TRUE(fs::is_directory(home.package + "9"));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susrecord"), "0");
    // A package that is not a zip archive: false and kept.
    std::ofstream(home.package + "9.zip") << "garbage";
    EXPECT_FALSE(BookProtocol::FileUtils_BookOfZipToJson("9", "9.zip"));
    EXPECT_TRUE(fs::exists(home.package + "9.zip"));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT bookfinish FROM susbook"), "0");
    // A package with an unsafe entry: unpacked where safe, but not entered, false and kept.
    fs::remove(home.package + "9.zip");
    // The bad entry comes after the good ones of an ordinary package, so the refusal is due to it
    // alone. From the book's directory, ../escape.txt would land in the package folder, which is
    // where the check below looks for it.
    zipfixture::Entries entries = zipfixture::bookPackage("x", 1);
    entries.push_back({"../escape.txt", "bad"});
    ASSERT_TRUE(zipfixture::writeZip(home.package + "9.zip", entries));
    EXPECT_FALSE(BookProtocol::FileUtils_BookOfZipToJson("9", "9.zip"));
    EXPECT_TRUE(fs::exists(home.package + "9.zip"));
    EXPECT_FALSE(fs::exists(home.package + "escape.txt"));
    // Files on disk do not mean the book is entered: init.txt was unpacked, but bookfinish stays 0
    // and no reading record is made.
    EXPECT_TRUE(fs::exists(home.package + "9/init.txt"));
    EXPECT_EQ(testhome::query(home.working(), "SELECT bookfinish FROM susbook"), (testhome::Rows{{"0"}}));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susrecord"), "0");
}

// A typeface package is installed only when it unpacks whole and touches no file of another
// typeface; otherwise it is removed and the typeface stays not installed.
TEST(Import, TypefacePackages) {
    struct Case {
        const char* what;
        zipfixture::Entries entries;   // empty: the package is no zip archive
        bool installed;
    };
    // The package under test belongs to uming.ttc. LICENSE is not the path of any typeface in the
    // table, so its case shows that any file already in the folder is protected, not only the
    // registered fonts.
    const std::vector<Case> cases = {
        {"valid package", {{"uming.ttc", "font bytes"}, {"LICENSE-uming", "text"}}, true},
        {"not a zip archive", {}, false},
        {"overwrites the default typeface", {{"uming.ttc", "font bytes"}, {"hksjt.ttf", "evil"}}, false},
        {"overwrites another typeface", {{"ukai.ttc", "evil"}}, false},
        {"overwrites a file already there", {{"uming.ttc", "font bytes"}, {"LICENSE", "evil"}}, false},
        {"a bomb of zeros", {{"uming.ttc", std::string(3 * 1024 * 1024, '\0')}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Home home;
        // The old rows go first so that the fixed IDs cannot collide with them. Typeface 2 is
        // downloaded but not installed, the state in which its package is unpacked; 1 and 3 are
        // installed and must not change.
        ASSERT_TRUE(
            testhome::exec(home.working(),
                           "DELETE FROM sustypeface;"
                           "INSERT INTO sustypeface (ID, name, path, typeface, downfinish, typefinish, typemodel) "
                           "VALUES (1, '微米黑', 'hksjt.ttf', 'typeface.zip', 1, 1, 1),"
                           "       (2, '宋体', 'uming.ttc', 'uming.zip', 1, 0, 0),"
                           "       (3, '楷体', 'ukai.ttc', 'ukai.zip', 1, 1, 0)"));
        fs::create_directories(home.package + "typeface");
        // Each file holds its own name as content, so a file overwritten by a package is
        // recognised below without keeping a copy.
        for (const char* mine : {"hksjt.ttf", "ukai.ttc", "LICENSE"})
            std::ofstream(home.package + "typeface/" + mine) << mine;
        std::string package = home.package + "typeface/uming.zip";
        if (!c.entries.empty()) ASSERT_TRUE(zipfixture::writeZip(package, c.entries));
        else std::ofstream(package) << "truncated download";
        EXPECT_EQ(BookProtocol::FileUtils_TypeOfZip(2, "typeface", "uming.zip"), c.installed);
        // Unlike a book package, which is kept after a failure, a typeface package is gone either
        // way.
        EXPECT_FALSE(fs::exists(package));
        EXPECT_EQ(fs::exists(home.package + "typeface/uming.ttc"), c.installed);
        EXPECT_EQ(testhome::scalar(home.working(), "SELECT typefinish FROM sustypeface WHERE ID = 2"),
                  c.installed ? "1" : "0");
        for (const char* mine : {"hksjt.ttf", "ukai.ttc", "LICENSE"}) {
            std::ifstream in(home.package + "typeface/" + mine);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), mine);
        }
        // The whole folder is compared, so a font or temporary file left behind by a refused
        // package is caught too. Directory order is unspecified, hence the sort; capitals come
        // before small letters in it.
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(home.package + "typeface"))
            left.push_back(entry.path().filename());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.installed ? (std::vector<std::string>{"LICENSE", "LICENSE-uming", "hksjt.ttf", "ukai.ttc",
                                                                "uming.ttc"})
                                    : (std::vector<std::string>{"LICENSE", "hksjt.ttf", "ukai.ttc"}));
    }
    // A fresh home without a typeface package. The second name climbs out of the typeface folder
    // to the database beside it and has to be refused as well.
    Home home;
    EXPECT_FALSE(BookProtocol::FileUtils_TypeOfZip(2, "typeface", "none.zip"));   // no package
    EXPECT_FALSE(BookProtocol::FileUtils_TypeOfZip(2, "typeface", "../FolivraOne.db"));
}
