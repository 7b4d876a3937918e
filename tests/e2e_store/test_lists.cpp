// The recommended list: the first visit of a day asks for page 0 of 10 and shows the answer;
// a second visit the same day sends nothing and shows the cache, even with no server; the next
// day resets the list; a failed request toasts and leaves the content area empty.
#include "tests/e2e_store/test_lists_support.h"

namespace {

using namespace lists_e2e;

const std::string kOpenStore =
    std::string("wait 0.3\n") + Phone::kShelfStore + "\nuntil SearchPop@LayerColor 5\nwait 0.5\n";

// Drags the list up far enough to show its end.
const std::string kToBottom =
    "swipe 360 200 360 1100 0.2\nwait 0.3\nswipe 360 200 360 1100 0.2\nwait 0.3\n"
    "swipe 360 200 360 1100 0.2\nwait 0.3\n";

std::vector<std::string> numbered(const std::vector<std::string>& names, size_t n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n && i < names.size(); ++i) out.push_back(std::to_string(i + 1) + ":" + names[i]);
    return out;
}

TEST(RecommendedList, FirstVisitSecondVisitAndNextDay) {
    ListWorld world("lists_daily");
    ASSERT_TRUE(world.up());
    const auto names = catalogueNames("recommend");
    ASSERT_GE(names.size(), 11u);

    // First visit: one request, the list body with page 0 and 10; the answer is cached and shown.
    ASSERT_EQ(world.run(kOpenStore + "dump first.json\n" + kToBottom + "dump bottom.json\nquit\n"), 0)
        << world.stderrText();
    EXPECT_EQ(world.proxy().listBodies(), (std::vector<std::string>{listBody("search", 0, 10)}));
    EXPECT_EQ(world.cached("recommend"), numbered(names, 10));
    support::Row control = world.category("recommend");
    EXPECT_EQ(control["pagenum"], "1");
    const std::string today = control["time"];
    EXPECT_EQ(today.size(), 8u);
    support::Dump first = world.dump("first.json");
    EXPECT_EQ(screenClass(first), "BookRecommend");
    auto shown = shownNames(first, names);
    ASSERT_GE(shown.size(), 5u);   // a screenful of the first rows, in list order
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              std::vector<std::string>(shown.begin(), shown.begin() + 5));
    EXPECT_TRUE(first.byFrame("default_006.png").empty());   // the placeholder is gone
    // Ten rows are a multiple of 10: the table ends with the more cell.
    support::Dump bottom = world.dump("bottom.json");
    auto more = bottom.byName("SearchPop@Refresh");
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(support::Dump::str(*more[0], "frame"), "store_024.png");
    auto row = world.query("SELECT storename, booksprite FROM susstore_recommend WHERE storeID = 1");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]["storename"],
              names[0] + "-" + world.query("SELECT author FROM susstore_recommend WHERE storeID = 1")[0]["author"]);
    EXPECT_EQ(row[0]["booksprite"], "bookcover/" + row[0]["storename"] + ".png");

    // Second visit the same day, with the server gone: nothing is sent, the cache is shown.
    ASSERT_EQ(world.run(kOpenStore + "dump second.json\nquit\n", closedPortUrl()), 0);
    support::Dump second = world.dump("second.json");
    EXPECT_EQ(shownNames(second, names), shownNames(first, names));
    EXPECT_TRUE(second.toasts().empty());
    EXPECT_EQ(world.proxy().listBodies().size(), 1u);

    // Mark some rows so a reset shows, then make the list yesterday's: the next visit empties
    // it, restarts the row counter and asks for page 0 again.
    ASSERT_TRUE(
        world.exec("UPDATE suscategory SET time = '20000101' WHERE categoryID = 'recommend'; "
                   "UPDATE susstore_recommend SET name = 'stale' WHERE storeID > 5"));
    ASSERT_EQ(world.run(kOpenStore + "dump third.json\nquit\n"), 0);
    EXPECT_EQ(world.proxy().listBodies(),
              (std::vector<std::string>{listBody("search", 0, 10), listBody("search", 0, 10)}));
    EXPECT_EQ(world.cached("recommend"), numbered(names, 10));
    EXPECT_EQ(world.category("recommend")["time"], today);
    EXPECT_EQ(world.category("recommend")["pagenum"], "1");
}

TEST(RecommendedList, FailedRequestToastsAndLeavesTheContentEmpty) {
    ListWorld world("lists_fail");
    ASSERT_EQ(world.run(std::string("wait 0.3\n") + Phone::kShelfStore + "\nwait 1.5\ndump fail.json\nquit\n",
                        closedPortUrl()),
              0);
    support::Dump d = world.dump("fail.json");
    EXPECT_EQ(screenClass(d), "BookRecommend");
    EXPECT_EQ(d.toasts(), (std::vector<std::string>{"当前无网络,请稍候再试"}));
    EXPECT_TRUE(d.byFrame("default_006.png").empty());   // no placeholder either
    EXPECT_EQ(count(d, "SearchPop@LayerColor"), 0u);
    // The reset list stays: stamped today, empty, no page; the next visit asks again.
    EXPECT_EQ(world.category("recommend")["pagenum"], "0");
    EXPECT_TRUE(world.cached("recommend").empty());
    ASSERT_EQ(world.run(kOpenStore + "quit\n"), 0);
    EXPECT_EQ(world.proxy().listBodies(), (std::vector<std::string>{listBody("search", 0, 10)}));
    EXPECT_EQ(world.cached("recommend").size(), 10u);
}

TEST(PopularList, SendsTheSortedBodyFromItsTab) {
    ListWorld world("lists_popular");
    ASSERT_TRUE(world.up());
    ASSERT_EQ(world.run(kOpenStore + Phone::tab(Phone::kPopular) + "\nuntil SearchPop@LayerColor 5\nwait 0.3\n" +
                        "dump popular.json\nquit\n"),
              0);
    EXPECT_EQ(world.proxy().listBodies(),
              (std::vector<std::string>{listBody("search", 0, 10), sortedBody("search", 0)}));
    EXPECT_EQ(world.cached("popular").size(), 10u);
    support::Dump d = world.dump("popular.json");
    EXPECT_EQ(screenClass(d), "BookPopular");
    // The shelf badge of a default book that is also in the store.
    EXPECT_FALSE(d.byFrame("store_030.png").empty());
}

TEST(RecommendedList, ABookOnTheShelfOpensTheReaderOneStillComingOpensItsDetail) {
    ListWorld world("lists_open");
    ASSERT_TRUE(world.up());
    const auto names = catalogueNames("recommend");
    ASSERT_GE(names.size(), 2u);
    ASSERT_EQ(names[0], "论语");   // a default book, installed on the first start
    ASSERT_TRUE(world.exec("UPDATE susrecord SET readtime = '2000010112000' WHERE bookID = '1'"));
    ASSERT_EQ(world.run(kOpenStore + "quit\n"), 0);
    // The second book is on the shelf but still downloading.
    auto second = world.query("SELECT name, storename FROM susstore_recommend WHERE storeID = 2");
    ASSERT_EQ(second.size(), 1u);
    ASSERT_TRUE(
        world.exec("INSERT INTO susbook (bookID, name, storename, storefinish, bookfinish, bookdelete, "
                   "directoryfinish) VALUES ('2026122201010', '" +
                   second[0]["name"] + "', '" + second[0]["storename"] + "', 0, 0, 0, 0)"));
    // Rows 0 and 1 lie at y 1080 and 878 (cells of 202 below the head bar).
    ASSERT_EQ(world.run(kOpenStore + "tap 360 878\nwait 0.5\ndump detail.json\nquit\n"), 0);
    EXPECT_EQ(screenClass(world.dump("detail.json")), "BookDetail");
    ASSERT_EQ(world.run(kOpenStore + "tap 360 1080\nwait 0.5\ndump reader.json\nquit\n"), 0);
    support::Dump reader = world.dump("reader.json");
    EXPECT_EQ(screenClass(reader), "BookChapter");
    EXPECT_TRUE(reader.flag("banner"));
    EXPECT_NE(world.query("SELECT readtime FROM susrecord WHERE bookID = '1'")[0]["readtime"], "2000010112000");
}

TEST(RecommendedList, TwelveRowsEndWithoutAMoreCell) {
    ListWorld world("lists_twelve");
    std::string records;
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) {
        names.push_back("书" + std::to_string(i));
        records += std::string(i > 1 ? "," : "") + R"({"mingcheng":")" + names.back() +
                   R"(","zuozhe":"某","daxiao":"1KB","jianjie":"简介","fengmian":"cover/none.png"})";
    }
    // The first book's cover is a real picture on the server, but a broken file of that name is
    // already stored: it is not fetched again and shows as the default cover.
    records.replace(records.find("cover/none.png"), 14, "cover/libai.png");
    world.proxy().answerLists("{\"search\":[" + records + "]}");
    const fs::path covers = support::packageDir(world.db().parent_path().parent_path()) / "bookcover";
    fs::create_directories(covers);
    std::ofstream(covers / "书1-某.png") << "not a picture";
    ASSERT_EQ(world.run(kOpenStore + "dump top.json\n" + kToBottom + "dump end.json\nquit\n"), 0);
    support::Dump top = world.dump("top.json");
    EXPECT_EQ(top.byFrame("store_010.png").size(), count(top, "SearchPop@LayerColor"));
    support::Dump end = world.dump("end.json");
    EXPECT_TRUE(end.byName("SearchPop@Refresh").empty());
    auto shown = shownNames(end, names);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "书12");
    // Covers the server does not have leave the default cover.
    EXPECT_EQ(end.byFrame("store_010.png").size(), count(end, "SearchPop@LayerColor"));
}

}   // namespace
