// The shelf list: the default books on the first start, the order after opening a book, the
// covers (local files, and a missing one fetched from the store server).
#include "ShelfRun.h"

using namespace shelf_e2e;

TEST_F(ShelfTest, FirstStartShowsTheDefaultBooksWithCoversUnread) {
    ASSERT_EQ(run("wait 0.3\ndump d.json\n"), 0);
    support::Dump d = dump();
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(shelfNames(d), (std::vector<std::string>{"论语", "大学", "中庸"}));
    // Every row's cover layer holds its picture from the book's own directory.
    auto covers = d.byName("BookPop@LayerType");
    ASSERT_EQ(covers.size(), 3u);
    std::vector<std::string> files;
    for (auto* n : d.find([](const rapidjson::Value& v) { return v.HasMember("file"); }))
        files.push_back(str(*n, "file"));
    ASSERT_EQ(files.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(files[size_t(i)].ends_with("com.tavrelo.Folivra/" + std::to_string(i + 1) + "/cover.png"))
            << files[size_t(i)];
    auto texts = d.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "未读"), 3);
    EXPECT_EQ(shown(d, "store_010.png"), 0u);         // no default cover
    EXPECT_TRUE(d.byName("BookSelf@WIFI").empty());   // the placeholder is gone
    EXPECT_FALSE(d.flag("startPage"));                // released with the shelf
    EXPECT_FALSE(d.flag("banner"));
}

// However the seconds fall during a first start, the shelf comes in the order of the default
// books: the first start runs on a clock a hundred times too fast (Debian's faketime, so that
// seconds tick over while the books are installed), several times on fresh data.
TEST(ShelfOrder, AFirstStartOnAFastClockGivesTheSameShelfEveryTime) {
    ASSERT_EQ(std::system("command -v faketime > /dev/null"), 0) << "faketime is installed by scripts/deps";
    // libfaketime is preloaded, which AddressSanitizer would otherwise refuse.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string env = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":verify_asan_link_order=0'";
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(testing::Message() << "start " << run);
        support::TempDir dir("shelf_order");
        support::RunResult result = support::runProgram(
            {.script = "wait 0.3\ndump d.json\nquit\n", .workDir = dir.path(), .env = env + " faketime -f '+0 x100'"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(shelfNames(support::Dump(dir / "d.json")), (std::vector<std::string>{"论语", "大学", "中庸"}));
        auto stamps = support::query(support::workingDb(dir / "data"), "SELECT DISTINCT readtime FROM susrecord");
        EXPECT_EQ(stamps.size(), 1u) << "the default books of a start share one time stamp";
    }
}

TEST_F(ShelfTest, OpeningABookMarksItReadAndPutsItFirst) {
    ASSERT_EQ(run("wait 0.3\n"), 0);
    // Earlier reading times for all, so the open below is the latest whatever the clock says.
    ASSERT_TRUE(support::exec(db(), "UPDATE susrecord SET readtime = 20200101000000, read = 0"));
    ASSERT_EQ(run("wait 0.3\n" + tap(layout().rows[2]) + "wait 0.5\ndump d.json\n"), 0);
    auto records = support::query(db(), "SELECT bookID, read, readtime FROM susrecord ORDER BY bookID");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["read"], "0");
    EXPECT_EQ(records[1]["read"], "0");
    EXPECT_EQ(records[2]["read"], "1");
    EXPECT_EQ(records[0]["readtime"], "20200101000000");
    EXPECT_GT(std::stoll(records[2]["readtime"]), 20200101000000LL);
    // The reading scene replaced the shelf.
    EXPECT_TRUE(dump().byName("BookSelf@BookSelf").empty());
    EXPECT_FALSE(dump().byName("BookChapter@TopOfLeft").empty());
    ASSERT_EQ(run("wait 0.3\ndump d.json\n"), 0);
    EXPECT_EQ(shelfNames(dump()), (std::vector<std::string>{"中庸", "论语", "大学"}));
}

TEST_F(ShelfTest, SortTwoOrdersByName) {
    ASSERT_EQ(run("wait 0.3\n"), 0);
    ASSERT_TRUE(support::exec(db(),
                              "UPDATE susstaff SET sort = 2; UPDATE susrecord SET name = 'b' WHERE bookID = '1';"
                              "UPDATE susrecord SET name = 'c' WHERE bookID = '2';"
                              "UPDATE susrecord SET name = 'a' WHERE bookID = '3'"));
    ASSERT_EQ(run("wait 0.3\ndump d.json\n"), 0);
    EXPECT_EQ(shelfNames(dump()), (std::vector<std::string>{"中庸", "论语", "大学"}));
}

TEST_F(ShelfTest, AMissingCoverIsFetchedFromTheStoreAndShown) {
    support::StoreServer server;
    ASSERT_FALSE(server.url().empty());
    ASSERT_EQ(run("wait 0.3\n"), 0);
    fs::create_directories(package() / "bookcover");
    ASSERT_TRUE(support::exec(db(), "UPDATE susbook SET booksprite = 'bookcover/论语-孔子.png', storesprite = '" +
                                        server.url() + "shucheng/cover/lunyu.png' WHERE bookID = '1'"));
    fs::path cover = package() / "bookcover" / "论语-孔子.png";
    ASSERT_FALSE(fs::exists(cover));
    ASSERT_EQ(run("wait 1.0\ndump d.json\n"), 0);
    ASSERT_TRUE(fs::exists(cover));
    EXPECT_EQ(support::readFile(cover).substr(1, 3), "PNG");
    support::Dump d = dump();
    EXPECT_EQ(shown(d, "store_010.png"), 0u);
    EXPECT_EQ(d.find([&](const rapidjson::Value& v) { return str(v, "file").ends_with("论语-孔子.png"); }).size(), 1u);
}

TEST_F(ShelfTest, AFailedCoverDownloadKeepsTheDefaultCover) {
    ASSERT_EQ(run("wait 0.3\n"), 0);
    ASSERT_TRUE(support::exec(db(),
                              "UPDATE susbook SET booksprite = '1/missing.png', "
                              "storesprite = 'http://127.0.0.1:1/shucheng/cover/none.png' WHERE bookID = '1'"));
    ASSERT_EQ(run("wait 0.5\ndump d.json\n"), 0);
    EXPECT_EQ(shown(dump(), "store_010.png"), 1u);
    EXPECT_FALSE(fs::exists(package() / "1" / "missing.png"));
}
