// Package import: a book package onto the shelf, its table of contents, and typeface packages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/BookProtocol.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "tests/import/ZipFixture.h"
#include "tests/storage/TestHome.h"

using testhome::Home;
namespace fs = std::filesystem;

namespace {
bool enterBook(const std::string& bookID) {
    return SQLBook::insert_book_model(bookID, "n", "a", "", "", "", "s" + bookID, "", "", "t", true, bookID + ".zip", "", "t");
}
void writeDescriptor(const Home& home, const std::string& bookID, const std::string& json) {
    fs::create_directories(home.package + bookID);
    std::ofstream(home.package + bookID + "/init.txt") << json;
}
}  // namespace

TEST(Import, BookPackageOntoTheShelf) {
    Home home;
    SQLProtocol::setTimeSource([] { return testhome::localTime(2014, 3, 7, 9, 5, 2); });
    ASSERT_TRUE(enterBook("20140307100000"));
    ASSERT_TRUE(SQLBook::update_book_storefinish("20140307100000"));
    ASSERT_TRUE(zipfixture::writeZip(home.package + "20140307100000.zip", zipfixture::bookPackage("论语", 3)));
    ASSERT_TRUE(BookProtocol::FileUtils_BookOfZipToJson("20140307100000", "20140307100000.zip"));
    EXPECT_FALSE(fs::exists(home.package + "20140307100000.zip"));   // deleted on success
    EXPECT_TRUE(fs::exists(home.package + "20140307100000/text/003.txt"));
    EXPECT_EQ(testhome::query(home.working(), "SELECT bookfinish, booksprite, booktime FROM susbook"),
              (testhome::Rows{{"1", "20140307100000/cover.png", "2014030790502"}}));
    EXPECT_EQ(testhome::query(home.working(), "SELECT name, readsection, readchapter, readtime, recordtime, read FROM susrecord"),
              (testhome::Rows{{"论语", "1", "1", "2014030790502", "2014030790502", "0"}}));
    // The book database holds empty section and directory tables.
    EXPECT_EQ(testhome::scalar(home.book("20140307100000"), "SELECT COUNT(*) FROM susdirectory"), "0");

    // First opening: three chapters get sectionIDs 1 to 3 in array order.
    ASSERT_TRUE(BookProtocol::FileUtils_BookOfJsonToDirectory("20140307100000"));
    EXPECT_EQ(testhome::query(home.book("20140307100000"), "SELECT sectionID, title, path FROM susdirectory ORDER BY ID"),
              (testhome::Rows{{"1", "第1章", "/text/001.txt"}, {"2", "第2章", "/text/002.txt"}, {"3", "第3章", "/text/003.txt"}}));
    EXPECT_TRUE(SQLBook::get_book_directoryfinish("20140307100000"));
}

TEST(Import, DirectoryThatCannotBeWrittenIsBuiltAgainAtTheNextOpening) {
    Home home;
    ASSERT_TRUE(enterBook("8"));
    ASSERT_TRUE(zipfixture::writeZip(home.package + "8.zip", zipfixture::bookPackage("大学", 3)));
    ASSERT_TRUE(BookProtocol::FileUtils_BookOfZipToJson("8", "8.zip"));
    const std::string sections = "SELECT sectionID FROM susdirectory ORDER BY ID";
    ASSERT_TRUE(testhome::exec(home.book("8"), "CREATE TRIGGER refuse AFTER INSERT ON susdirectory WHEN NEW.sectionID = 3 "
                                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_FALSE(BookProtocol::FileUtils_BookOfJsonToDirectory("8"));
    EXPECT_FALSE(SQLBook::get_book_directoryfinish("8"));
    EXPECT_EQ(testhome::query(home.book("8"), sections), testhome::Rows{});

    ASSERT_TRUE(testhome::exec(home.book("8"), "DROP TRIGGER refuse"));
    EXPECT_TRUE(BookProtocol::FileUtils_BookOfJsonToDirectory("8"));
    EXPECT_TRUE(SQLBook::get_book_directoryfinish("8"));
    EXPECT_EQ(testhome::query(home.book("8"), sections), (testhome::Rows{{"1"}, {"2"}, {"3"}}));
}

TEST(Import, DescriptorShapes) {
    struct Case {
        const char* what;
        const char* json;
        bool entered;                   // FileUtils_BookOfJsonToBackstory
        testhome::Rows record;          // name of the record; booksprite of the shelf row
        testhome::Rows directory;       // after FileUtils_BookOfJsonToDirectory
    };
    const std::vector<Case> cases = {
        {"array root", "[1, 2, 3]", true, {{"", ""}}, {}},
        {"no zhangjie", "{\"mingcheng\": \"大学\"}", true, {{"大学", ""}}, {}},
        {"zhangjie not an array", "{\"zhangjie\": {\"biaoti\": \"x\"}}", true, {{"", ""}}, {}},
        {"jpg cover", "{\"fengmian\": \"cover.jpg\"}", true, {{"", "123/cover.jpg"}}, {}},
        {"members of other types",
         "{\"mingcheng\": 5, \"zhangjie\": [{\"biaoti\": 1}, {\"lujing\": \"/b.txt\", \"extra\": true}]}", true,
         {{"", ""}}, {{"1", "", ""}, {"2", "", "/b.txt"}}},
        {"not JSON", "{\"mingcheng\": ", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Home home;
        ASSERT_TRUE(enterBook("123"));
        writeDescriptor(home, "123", c.json);
        EXPECT_EQ(BookProtocol::FileUtils_BookOfJsonToBackstory("123"), c.entered);
        EXPECT_EQ(testhome::query(home.working(), "SELECT r.name, b.booksprite FROM susrecord r JOIN susbook b "
                                                  "ON b.bookID = r.bookID"),
                  c.record);
        EXPECT_EQ(BookProtocol::FileUtils_BookOfJsonToDirectory("123"), c.entered);
        EXPECT_EQ(SQLBook::get_book_directoryfinish("123"), c.entered);
        EXPECT_EQ(testhome::query(home.book("123"), "SELECT sectionID, title, path FROM susdirectory ORDER BY ID"),
                  c.directory);
    }
}

TEST(Import, FailuresKeepThePackage) {
    Home home;
    ASSERT_TRUE(enterBook("9"));
    // Missing package: false, no rows.
    EXPECT_FALSE(BookProtocol::FileUtils_BookOfZipToJson("9", "9.zip"));
    EXPECT_TRUE(fs::is_directory(home.package + "9"));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susrecord"), "0");
    // A package that is not a zip archive: false and kept.
    std::ofstream(home.package + "9.zip") << "garbage";
    EXPECT_FALSE(BookProtocol::FileUtils_BookOfZipToJson("9", "9.zip"));
    EXPECT_TRUE(fs::exists(home.package + "9.zip"));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT bookfinish FROM susbook"), "0");
    // A package with an unsafe entry: unpacked where safe, the book entered, but false and kept.
    fs::remove(home.package + "9.zip");
    zipfixture::Entries entries = zipfixture::bookPackage("x", 1);
    entries.push_back({"../escape.txt", "bad"});
    ASSERT_TRUE(zipfixture::writeZip(home.package + "9.zip", entries));
    EXPECT_FALSE(BookProtocol::FileUtils_BookOfZipToJson("9", "9.zip"));
    EXPECT_TRUE(fs::exists(home.package + "9.zip"));
    EXPECT_FALSE(fs::exists(home.package + "escape.txt"));
    EXPECT_TRUE(fs::exists(home.package + "9/init.txt"));
}

TEST(Import, TypefacePackages) {
    struct Case { const char* what; bool validZip; };
    for (const Case& c : std::vector<Case>{{"valid package", true}, {"extraction fails", false}}) {
        SCOPED_TRACE(c.what);
        Home home;
        ASSERT_TRUE(testhome::exec(home.working(), "INSERT INTO sustypeface (ID, name, path, downfinish, typefinish, typemodel) "
                                                   "VALUES (2, '宋体', 'uming.ttc', 1, 0, 0)"));
        fs::create_directories(home.package + "typeface");
        std::string package = home.package + "typeface/uming.zip";
        if (c.validZip) ASSERT_TRUE(zipfixture::writeZip(package, {{"uming.ttc", "font bytes"}}));
        else std::ofstream(package) << "truncated download";
        EXPECT_TRUE(BookProtocol::FileUtils_TypeOfZip(2, "typeface", "uming.zip"));
        EXPECT_FALSE(fs::exists(package));
        EXPECT_EQ(fs::exists(home.package + "typeface/uming.ttc"), c.validZip);
        EXPECT_EQ(testhome::scalar(home.working(), "SELECT typefinish FROM sustypeface WHERE ID = 2"), "1");
    }
    Home home;
    EXPECT_FALSE(BookProtocol::FileUtils_TypeOfZip(2, "typeface", "none.zip"));   // no package
}
