// The start-up steps on a fresh data directory and on later starts: copies, seeding, default
// books, the default typeface.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "app/ReaderApplication.h"
#include "platform/AppProtocol.h"
#include "storage/SQLAccess.h"
#include "storage/SQLBook.h"
#include "tests/import/ShippedAssets.h"
#include "tests/import/StartRun.h"

using testhome::Home;
namespace fs = std::filesystem;

using startrun::start;

namespace {
// Path -> modification time and size of every file below root.
std::map<std::string, std::pair<fs::file_time_type, uintmax_t>> snapshot(const std::string& root) {
    std::map<std::string, std::pair<fs::file_time_type, uintmax_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[entry.path().string()] = {entry.last_write_time(), entry.file_size()};
    return files;
}
}   // namespace

TEST(Startup, FirstStartInstallsEverything) {
    Home home(false);
    shipped::write(home);
    SQLProtocol::setTimeSource([] { return testhome::localTime(2014, 3, 7, 9, 5, 2); });
    std::vector<std::string> created;
    ReaderApplication::runFilePhase();
    for (const char* name : {"FolivraOne.db", "typeface.zip", "FolivraBook.db"})
        EXPECT_TRUE(fs::exists(home.package + name)) << name;
    ReaderApplication::runInstallPhase();

    EXPECT_TRUE(fs::exists(home.package + "typeface/hksjt.ttf"));
    EXPECT_EQ(AppProtocol::TypeFace_path(), home.package + "typeface/hksjt.ttf");
    // Typefaces: the present row keeps its state, the new one starts at 0/0/0.
    EXPECT_EQ(
        testhome::query(home.working(), "SELECT name, downfinish, typefinish, typemodel FROM sustypeface ORDER BY ID"),
        (testhome::Rows{{"文泉驿微米黑", "1", "1", "1"}, {"文鼎明体", "0", "0", "0"}}));
    // Default books: on the shelf with property 0, a reading record each, packages deleted.
    EXPECT_EQ(testhome::query(home.working(),
                              "SELECT bookID, storefinish, bookfinish, property, booksprite, booktime "
                              "FROM susbook ORDER BY bookID"),
              (testhome::Rows{{"1", "1", "1", "0", "1/cover.png", "2014030790502"},
                              {"2", "1", "1", "0", "2/cover.png", "2014030790502"},
                              {"3", "1", "1", "0", "3/cover.png", "2014030790502"}}));
    EXPECT_EQ(testhome::query(home.working(), "SELECT bookID, name FROM susrecord ORDER BY bookID"),
              (testhome::Rows{{"1", "论语"}, {"2", "大学"}, {"3", "中庸"}}));
    EXPECT_EQ(
        testhome::query(home.working(), "SELECT defaultID, bookfinish, booktime FROM susdefault ORDER BY defaultID"),
        (testhome::Rows{{"1", "1", "2014030790502"}, {"2", "1", "2014030790502"}, {"3", "1", "2014030790502"}}));
    for (const auto& b : shipped::kBooks) {
        EXPECT_FALSE(fs::exists(home.package + b.bookname));
        EXPECT_TRUE(fs::exists(home.package + b.id + "/text/002.txt"));
    }
    e2d::VariantList shelf;
    ASSERT_TRUE(SQLBook::get_book_rectord(1, shelf));
    EXPECT_EQ(shelf.size(), 3u);
}

TEST(Startup, SecondStartChangesNothing) {
    Home home(false);
    shipped::write(home);
    start();
    auto before = snapshot(home.writable);
    std::string dump =
        testhome::scalar(home.working(), "SELECT group_concat(bookID || bookfinish || booktime) FROM susbook");
    SQLProtocol::setTimeSource([] { return testhome::localTime(2030, 1, 1, 12, 0, 0); });
    start();
    EXPECT_EQ(snapshot(home.writable), before);
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT group_concat(bookID || bookfinish || booktime) FROM susbook"),
              dump);
}

TEST(Startup, DefaultBookAlreadyOnTheShelfIsNeverInstalled) {
    Home home(false);
    shipped::write(home);
    // The working database already holds 论语 from the store.
    ASSERT_TRUE(testhome::exec(home.assets + "FolivraOne.db",
                               "INSERT INTO susbook (bookID, name, storename, storefinish, property, bookfinish) "
                               "VALUES ('20140101100000', '论语', '论语-孔子', 1, 1, 1)"));
    start();
    start();
    EXPECT_EQ(testhome::query(home.working(), "SELECT bookID FROM susbook WHERE storename = '论语-孔子'"),
              (testhome::Rows{{"20140101100000"}}));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT bookfinish FROM susdefault WHERE defaultID = '1'"), "0");
    EXPECT_FALSE(fs::exists(home.package + "1"));
    EXPECT_FALSE(fs::exists(home.package + "lunyu.zip"));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susdefault WHERE bookfinish = 1"), "2");
}

TEST(Startup, BackgroundsFollowTheSeedOnlyWhenCountsDiffer) {
    struct Case {
        const char* what;
        const char* workingRows;
        testhome::Rows expected;
    };
    const std::vector<Case> cases = {
        // Same count, different content and the user's night choice: kept as it is.
        {"equal counts",
         "DELETE FROM susback; INSERT INTO susback VALUES (1, '旧', 'o.png', '', '', 1, 2, 3, 0, 1, 1);"
         "INSERT INTO susback VALUES (5, '我的', 'm.png', '', '', 4, 5, 6, 1, 1, 2);",
         {{"1", "旧", "1"}, {"5", "我的", "1"}}},
        // One row more than the seed: replaced by the seed rows.
        {"different counts",
         "INSERT INTO susback VALUES (3, '多', 'x.png', '', '', 0, 0, 0, 1, 0, 3);",
         {{"1", "白", "1"}, {"2", "夜", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Home home(false);
        shipped::write(home);
        ASSERT_TRUE(testhome::exec(home.assets + "FolivraOne.db", c.workingRows));
        ReaderApplication::runFilePhase();
        EXPECT_EQ(testhome::query(home.working(), "SELECT ID, name, backmodel FROM susback ORDER BY backID"),
                  c.expected);
    }
}

TEST(Startup, StoredStoreBookIsUnpackedAgain) {
    Home home(false);
    shipped::write(home);
    ASSERT_TRUE(
        testhome::exec(home.assets + "FolivraOne.db",
                       "INSERT INTO susbook (bookID, name, storename, storefinish, property, bookfinish, bookname) "
                       "VALUES ('20140307100000', '孟子', '孟子-孟子', 1, 1, 0, '20140307100000.zip'),"
                       "       ('20140307100001', '荀子', '荀子-荀子', 0, 1, 0, '20140307100001.zip')"));
    ReaderApplication::runFilePhase();
    ASSERT_TRUE(zipfixture::writeZip(home.package + "20140307100000.zip", zipfixture::bookPackage("孟子", 1)));
    ASSERT_TRUE(zipfixture::writeZip(home.package + "20140307100001.zip", zipfixture::bookPackage("荀子", 1)));
    ReaderApplication::runInstallPhase();
    EXPECT_EQ(
        testhome::query(home.working(), "SELECT bookID, bookfinish FROM susbook WHERE property = 1 ORDER BY bookID"),
        (testhome::Rows{{"20140307100000", "1"}, {"20140307100001", "0"}}));   // only the stored one
    EXPECT_FALSE(fs::exists(home.package + "20140307100000.zip"));
}

// A stored store book whose import fails at start (a descriptor nested deep enough to overflow
// a recursive parser, a zip bomb, a package that is no zip, a package that is gone) is removed
// with its row, reading record, directory and package; the start goes on, the shelf says so
// once, and no later start tries it again.
TEST(Startup, StoredBookThatFailsToImportIsRemovedAndToldOnce) {
    struct Case {
        const char* what;
        zipfixture::Entries entries;   // empty: `package` says what lies there
        const char* package;           // raw bytes of a package that is no zip; nullptr: none
    };
    const std::vector<Case> cases = {
        {"descriptor nested a million deep", {{"init.txt", std::string(1000000, '[')}}, nullptr},
        {"zip bomb",
         {{"init.txt", "{\"mingcheng\": \"孟子\"}"}, {"big.txt", std::string(20 * 1024 * 1024, '\0')}},
         nullptr},
        {"no zip at all", {}, "PK but nothing more"},
        {"package gone", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Home home(false);
        shipped::write(home);
        ASSERT_TRUE(
            testhome::exec(home.assets + "FolivraOne.db",
                           "INSERT INTO susbook (bookID, name, storename, storefinish, property, bookfinish, bookname) "
                           "VALUES ('20140307100000', '孟子', '孟子-孟子', 1, 1, 0, '20140307100000.zip')"));
        startrun::Toasts toasts;
        ReaderApplication::runFilePhase();
        const std::string package = home.package + "20140307100000.zip";
        if (!c.entries.empty()) {
            ASSERT_TRUE(zipfixture::writeZip(package, c.entries));
        }
        if (c.package) std::ofstream(package) << c.package;
        ReaderApplication::runInstallPhase();
        EXPECT_EQ(toasts.seen, std::vector<std::string>{"《孟子》导入失败，已移除"});
        EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susbook WHERE bookID = '20140307100000'"),
                  "0");
        EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susrecord WHERE bookID = '20140307100000'"),
                  "0");
        EXPECT_FALSE(fs::exists(package));
        EXPECT_FALSE(fs::exists(home.package + "20140307100000"));
        // The start went on: the default books are on the shelf.
        EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susbook WHERE bookfinish = 1"), "3");
        start();
        EXPECT_EQ(toasts.seen.size(), 1u);
    }
}

// A cut-off download whose row names a path outside the package directory is never fetched
// (nothing is written there) and never left "downloading": its row goes, and the user is told.
TEST(Startup, CutOffDownloadWithNamesLeavingThePackageIsRemoved) {
    Home home(false);
    shipped::write(home);
    ASSERT_TRUE(testhome::exec(
        home.assets + "FolivraOne.db",
        "INSERT INTO susbook (bookID, name, storename, storelink, storefinish, property, bookfinish, bookname) "
        "VALUES ('20140307100000', '孟子', '孟子-孟子', 'http://127.0.0.1:1/x.zip', 0, 1, 0, '../FolivraOne.db'),"
        "       ('..', '荀子', '荀子-荀子', 'http://127.0.0.1:1/y.zip', 0, 1, 0, 'y.zip')"));
    startrun::Toasts toasts;
    start();
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susbook WHERE property = 1"), "0");
    EXPECT_EQ(toasts.seen, (std::vector<std::string>{"下载失败，请刷新后重试", "下载失败，请刷新后重试"}));
    EXPECT_TRUE(SQLAccess::usable(home.working(), "susbook"));
    EXPECT_FALSE(fs::exists(home.writable + "FolivraOne.db"));
}

TEST(Startup, DefaultBookWithBrokenPackageStaysUninstalled) {
    Home home(false);
    shipped::write(home);
    std::ofstream(home.assets + "books/daxue.zip", std::ios::trunc) << "not a zip";
    start();
    EXPECT_EQ(
        testhome::query(home.working(), "SELECT storefinish, bookfinish, property FROM susbook WHERE bookID = '2'"),
        (testhome::Rows{{"1", "0", "0"}}));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT bookfinish FROM susdefault WHERE defaultID = '2'"), "0");
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susrecord WHERE bookID = '2'"), "0");
    EXPECT_TRUE(fs::exists(home.package + "daxue.zip"));   // kept for a later attempt
    start();
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susbook WHERE bookID = '2'"), "1");
}

TEST(Startup, ScreenClassByVisibleWidth) {
    struct Case {
        float width;
        int screenClass;
    };
    for (const Case& c : std::vector<Case>{{720, 2}, {1079, 2}, {1080, 1}, {1535, 1}, {1536, 0}, {2048, 0}})
        EXPECT_EQ(AppProtocol::screenClassForWidth(c.width), c.screenClass) << c.width;
}

TEST(Startup, DefaultTypefaceIsUnpackedOnce) {
    Home home(false);
    const std::string P = home.writable + "com.tavrelo.Folivra/";
    // Without the package the path is still answered and the directory is left empty.
    EXPECT_EQ(AppProtocol::TypeFace_path(), P + "typeface/hksjt.ttf");
    EXPECT_TRUE(fs::is_directory(P + "typeface"));
    EXPECT_FALSE(fs::exists(P + "typeface/hksjt.ttf"));

    const std::string v1 = shipped::tinyFont("v1");
    ASSERT_TRUE(zipfixture::writeZip(P + "typeface.zip", {{"hksjt.ttf", v1}, {"LICENSE", "Apache-2.0"}}));
    EXPECT_EQ(AppProtocol::TypeFace_path(), P + "typeface/hksjt.ttf");
    ASSERT_TRUE(fs::exists(P + "typeface/hksjt.ttf"));
    EXPECT_TRUE(fs::exists(P + "typeface/LICENSE"));
    EXPECT_TRUE(fs::exists(P + "typeface.zip"));   // the package stays
    auto unpacked = fs::last_write_time(P + "typeface/hksjt.ttf");

    // Present: never unpacked again, even from a different package.
    fs::remove(P + "typeface.zip");
    ASSERT_TRUE(zipfixture::writeZip(P + "typeface.zip", {{"hksjt.ttf", shipped::tinyFont("v2")}}));
    AppProtocol::TypeFace_path();
    EXPECT_EQ(fs::last_write_time(P + "typeface/hksjt.ttf"), unpacked);
    std::ifstream in(P + "typeface/hksjt.ttf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), v1);
}

// An installed default typeface that does not load (cut off while it was written, or damaged)
// is unpacked again at the next start; a package whose font does not load installs nothing.
TEST(Startup, DefaultTypefaceThatDoesNotLoadIsUnpackedAgain) {
    const std::string font = shipped::tinyFont();
    struct Case {
        const char* what;
        std::optional<std::string> installed;   // the file before the start, if any
        std::string packaged;
        std::string after;   // the file afterwards ("" none)
    };
    const std::vector<Case> cases = {
        {"cut off", font.substr(0, 40), font, font},
        {"empty", "", font, font},
        {"a package whose font does not load", std::nullopt, "no font", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Home home(false);   // a fresh folder: the path was not checked in this run yet
        const std::string P = home.writable + "com.tavrelo.Folivra/";
        fs::create_directories(P + "typeface");
        if (c.installed) std::ofstream(P + "typeface/hksjt.ttf") << *c.installed;
        ASSERT_TRUE(zipfixture::writeZip(P + "typeface.zip", {{"hksjt.ttf", c.packaged}}));
        EXPECT_EQ(AppProtocol::TypeFace_path(), P + "typeface/hksjt.ttf");
        std::ifstream in(P + "typeface/hksjt.ttf");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.after);
        EXPECT_FALSE(fs::exists(P + "typeface/.unpack-default"));
    }
}
