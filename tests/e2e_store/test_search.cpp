// The search: an empty box from the button toasts; the same word twice sends one request;
// returning from a book's detail shows the earlier results; opening from the navigation bar
// starts empty; a failed search toasts and leaves the content empty.
#ifdef FOLIVRA_STORE_PROGRAM
#include "tests/e2e_store/test_lists_support.h"

namespace {

using namespace lists_e2e;

const std::string kOpenSearch = std::string("wait 0.3\n") + Phone::kShelfSearch + "\nwait 0.5\n";
const std::string kType李白 = std::string(Phone::kSearchBox) + "\ntext 李白\nwait 0.1\n";

bool hasText(const e2e::Dump& d, const std::string& text) {
    auto texts = d.texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The edit box's text label (the first label inside the EditBox node).
std::string boxText(const e2e::Dump& d) {
    auto boxes = d.find([](const rapidjson::Value& n) { return e2e::Dump::str(n, "class") == "EditBox"; });
    if (boxes.size() != 1 || !(*boxes[0]).HasMember("children")) return "<no box>";
    for (auto& c : (*boxes[0])["children"].GetArray())
        if (e2e::Dump::str(c, "class") == "Label") return e2e::Dump::str(c, "text");
    return "<no label>";
}

TEST(Search, EmptyBoxSameWordTwiceAndAFreshScreen) {
    ListWorld world("search_rules");
    ASSERT_TRUE(world.up());
    ASSERT_EQ(world.run(kOpenSearch + "dump empty.json\n" + Phone::kSearchButton + "\nwait 0.3\ndump toast.json\n" +
                        kType李白 + Phone::kSearchButton + "\nuntil SearchPop@LayerColor 5\nwait 0.3\n" +
                        Phone::kSearchButton + "\nwait 0.5\ndump results.json\n" + Phone::tab(Phone::kRecommend) +
                        "\nuntil SearchPop@LayerColor 5\n" + Phone::tab(Phone::kSearch) + "\nwait 0.5\n" +
                        "dump fresh.json\nquit\n"),
              0)
        << world.stderrText();

    e2e::Dump empty = world.dump("empty.json");
    EXPECT_EQ(screenClass(empty), "BookSearch");
    EXPECT_TRUE(empty.byFrame("default_006.png").empty());  // no placeholder before a search
    EXPECT_EQ(boxText(empty), "");
    EXPECT_TRUE(hasText(empty, "书名/作者/关键字"));
    EXPECT_EQ(world.dump("toast.json").toasts(), (std::vector<std::string>{"你还未输入任何词语,请重新输入"}));

    // One search for 李白 although the button was touched twice.
    auto bodies = world.proxy().listBodies();
    ASSERT_GE(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], searchBody("李白", 0, 15));
    EXPECT_EQ(bodies, (std::vector<std::string>{searchBody("李白", 0, 15), listBody("search", 0, 10)}));
    e2e::Dump results = world.dump("results.json");
    EXPECT_EQ(boxText(results), "李白");
    EXPECT_TRUE(hasText(results, "李白诗集"));
    for (const std::string& t : results.toasts()) EXPECT_EQ(t, "你还未输入任何词语,请重新输入");  // still fading

    // From the navigation bar the search starts again: empty box, empty content, key forgotten.
    e2e::Dump fresh = world.dump("fresh.json");
    EXPECT_EQ(screenClass(fresh), "BookSearch");
    EXPECT_EQ(boxText(fresh), "");
    EXPECT_EQ(count(fresh, "SearchPop@LayerColor"), 0u);
    EXPECT_EQ(world.category("search")["icon"], "");
    EXPECT_TRUE(world.cached("search").empty());
}

TEST(Search, ReturningFromADetailShowsTheEarlierResults) {
    ListWorld world("search_return");
    ASSERT_TRUE(world.up());
    // The first result row lies right under the search bar (content top 1080, cells 202).
    ASSERT_EQ(world.run(kOpenSearch + kType李白 + Phone::kSearchButton + "\nuntil SearchPop@LayerColor 5\nwait 0.3\n" +
                        "tap 360 980\nwait 0.5\ndump detail.json\nkey back\nwait 0.5\nuntil SearchPop@LayerColor 3\n" +
                        "dump back.json\nquit\n"),
              0)
        << world.stderrText();
    EXPECT_EQ(screenClass(world.dump("detail.json")), "BookDetail");
    e2e::Dump back = world.dump("back.json");
    EXPECT_EQ(screenClass(back), "BookSearch");
    EXPECT_EQ(boxText(back), "李白");
    EXPECT_TRUE(hasText(back, "李白诗集"));
    EXPECT_EQ(world.proxy().listBodies(), (std::vector<std::string>{searchBody("李白", 0, 15)}));  // nothing new
}

TEST(Search, FailedSearchToastsAndLeavesTheContentEmpty) {
    ListWorld world("search_fail");
    ASSERT_EQ(world.run(kOpenSearch + kType李白 + Phone::kSearchButton + "\nwait 1.5\ndump fail.json\nquit\n",
                        closedPortUrl()),
              0);
    e2e::Dump fail = world.dump("fail.json");
    EXPECT_EQ(fail.toasts(), (std::vector<std::string>{"当前无网络,请稍候再试"}));
    EXPECT_TRUE(fail.byFrame("default_006.png").empty());
    EXPECT_EQ(count(fail, "SearchPop@LayerColor"), 0u);
    EXPECT_EQ(world.category("search")["icon"], "");  // a failed search stores no keyword
}

}  // namespace
#endif
