// The category grid and a category's list: 27 books arrive as pages of 10, 10 and 7; the more
// cell turns into the loading picture at once and a second touch while its page loads does
// nothing; the list has no bottom bar; Back returns to the grid.
#include "tests/e2e_store/test_lists_support.h"

namespace {

using namespace lists_e2e;

const std::string kOpenTangshi = std::string("wait 0.3\n") + Phone::kShelfStore + "\nuntil SearchPop@LayerColor 5\n" +
                                 Phone::tab(Phone::kCategory) + "\nuntil CategoryPop@LayerColor 3\n" +
                                 Phone::categoryRow(1) + "\nuntil SearchPop@LayerColor 5\nwait 0.3\n";
// Drags the list up until its end is in view; the more cell is then the bottom cell.
const std::string kToBottom =
    "swipe 360 200 360 1100 0.2\nwait 0.3\nswipe 360 200 360 1100 0.2\nwait 0.3\n"
    "swipe 360 200 360 1100 0.2\nwait 0.3\nswipe 360 200 360 1100 0.2\nwait 0.3\n";
// The more cell is the last cell of a list scrolled to the bottom: the middle of the bottom
// row at the phone class (row height 220 + separator 2).
const std::string kTapMore = "tap 360 112\n";

std::string refreshFrame(const support::Dump& d) {
    auto more = d.byName("SearchPop@Refresh");
    return more.size() == 1 ? support::Dump::str(*more[0], "frame") : "";
}

TEST(CategoryList, TwentySevenBooksComeAsTenTenAndSeven) {
    ListWorld world("category_pages");
    ASSERT_TRUE(world.up());
    ASSERT_EQ(catalogueNames("tangshi").size(), 27u);

    ASSERT_EQ(world.run(kOpenTangshi + "dump grid.json\n" + kToBottom + "dump first.json\nquit\n"), 0)
        << world.stderrText();
    support::Dump first = world.dump("first.json");
    EXPECT_EQ(screenClass(first), "BookClassified");
    EXPECT_EQ(world.cached("tangshi").size(), 10u);
    EXPECT_EQ(refreshFrame(first), "store_024.png");
    auto more = first.byName("SearchPop@Refresh");
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(support::Dump::centre(*more[0]), (std::pair<float, float>{360, 112}));
    // No bottom bar: the table reaches the bottom edge.
    auto tables = first.find([](const rapidjson::Value& n) { return support::Dump::str(n, "class") == "TableView"; });
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ((*tables[0])["box"][1].GetFloat(), 0.0f);
    EXPECT_EQ((*tables[0])["box"][3].GetFloat(), 1180.0f);

    // Page 1, held back by the proxy: the loading picture shows at once, a second touch sends nothing.
    world.proxy().holdLists(1.0);
    ASSERT_EQ(world.run(kOpenTangshi + kToBottom + kTapMore + "dump loading.json\n" + kTapMore +
                        "dump again.json\nwait 2\n" + kToBottom + "dump second.json\nquit\n"),
              0);
    EXPECT_EQ(refreshFrame(world.dump("loading.json")), "store_028.png");
    EXPECT_EQ(refreshFrame(world.dump("again.json")), "store_028.png");
    EXPECT_EQ(screenClass(world.dump("again.json")), "BookClassified");   // no detail opened
    support::Dump second = world.dump("second.json");
    EXPECT_EQ(world.cached("tangshi").size(), 20u);
    EXPECT_EQ(refreshFrame(second), "store_024.png");   // 20 rows: the more cell again

    // Page 2: seven books, no more cell.
    world.proxy().holdLists(0);
    ASSERT_EQ(world.run(kOpenTangshi + kToBottom + kTapMore + "wait 1\n" + kToBottom + "dump third.json\nquit\n"), 0);
    support::Dump third = world.dump("third.json");
    EXPECT_EQ(world.cached("tangshi").size(), 27u);
    EXPECT_TRUE(third.byName("SearchPop@Refresh").empty());
    auto names = catalogueNames("tangshi");
    auto shown = shownNames(third, names);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), world.cached("tangshi").back().substr(3));   // the 27th row at the bottom

    EXPECT_EQ(world.proxy().listBodies(),
              (std::vector<std::string>{listBody("search", 0, 10), sortedBody("tangshi", 0), sortedBody("tangshi", 1),
                                        sortedBody("tangshi", 2)}));
    EXPECT_EQ(world.category("tangshi")["pagenum"], "3");
    auto ids = world.cached("tangshi");
    EXPECT_EQ(ids.front().substr(0, 2), "1:");
    EXPECT_EQ(ids.back().substr(0, 3), "27:");
}

TEST(CategoryList, AFailedNextPageToastsAndBringsTheMoreCellBack) {
    ListWorld world("category_fail");
    ASSERT_TRUE(world.up());
    ASSERT_EQ(world.run(kOpenTangshi + "quit\n"), 0);
    ASSERT_EQ(world.cached("tangshi").size(), 10u);
    world.proxy().failLists(true);
    ASSERT_EQ(world.run(kOpenTangshi + kToBottom + kTapMore + "wait 1\ndump failed.json\nquit\n"), 0);
    support::Dump failed = world.dump("failed.json");
    EXPECT_EQ(failed.toasts(), (std::vector<std::string>{"当前无网络,请稍候再试"}));
    EXPECT_EQ(refreshFrame(failed), "store_024.png");   // still 10 rows: the more cell returns
    EXPECT_EQ(world.cached("tangshi").size(), 10u);
    EXPECT_EQ(world.category("tangshi")["pagenum"], "1");   // a failure without a body is no page
    EXPECT_EQ(world.proxy().listBodies().back(), sortedBody("tangshi", 1));
}

TEST(CategoryList, BackReturnsToTheGridAndTheGridNeedsNoNetwork) {
    ListWorld world("category_back");
    ASSERT_TRUE(world.up());
    ASSERT_EQ(world.run(kOpenTangshi + "key back\nwait 0.5\ndump grid.json\nquit\n"), 0);
    support::Dump grid = world.dump("grid.json");
    EXPECT_EQ(screenClass(grid), "BookCategory");
    EXPECT_EQ(count(grid, "CategoryPop@LayerColor"), 8u);
    // Without any server the grid still lists every category; only the category list asks.
    ASSERT_EQ(world.run(std::string("wait 0.3\n") + Phone::kShelfStore + "\nwait 0.5\n" + Phone::tab(Phone::kCategory) +
                            "\nwait 0.5\ndump offline.json\nquit\n",
                        closedPortUrl()),
              0);
    support::Dump offline = world.dump("offline.json");
    EXPECT_EQ(count(offline, "CategoryPop@LayerColor"), 8u);
    for (const char* name : {"四书五经", "唐诗", "宋词", "五代词"}) {
        auto texts = offline.texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
    }
}

}   // namespace
