// The search: an empty box from the button toasts; the same word twice sends one request;
// returning from a book's detail shows the earlier results; opening from the navigation bar
// starts empty; a failed search toasts and leaves the content empty; 40 matches page through
// as 15, 5, 10, 10, each record once; an answer for a screen that was left is dropped, and one
// that arrives after the box was typed over stores the keyword that was sent.
#include "tests/e2e_store/test_lists_support.h"

namespace {

using namespace lists_e2e;

const std::string kOpenSearch = std::string("wait 0.3\n") + Phone::kShelfSearch + "\nwait 0.5\n";
const std::string kType李白 = std::string(Phone::kSearchBox) + "\ntext 李白\nwait 0.1\n";

std::string tapAt(std::pair<float, float> p) {
    return "tap " + std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
}

bool hasText(const support::Dump& d, const std::string& text) {
    auto texts = d.texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The edit box's text label (the first label inside the EditBox node).
std::string boxText(const support::Dump& d) {
    auto boxes = d.find([](const rapidjson::Value& n) { return support::Dump::str(n, "class") == "EditBox"; });
    if (boxes.size() != 1 || !(*boxes[0]).HasMember("children")) return "<no box>";
    for (auto& c : (*boxes[0])["children"].GetArray())
        if (support::Dump::str(c, "class") == "Label") return support::Dump::str(c, "text");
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

    support::Dump empty = world.dump("empty.json");
    EXPECT_EQ(screenClass(empty), "BookSearch");
    EXPECT_TRUE(empty.byFrame("default_006.png").empty());   // no placeholder before a search
    EXPECT_EQ(boxText(empty), "");
    EXPECT_TRUE(hasText(empty, "书名/作者/关键字"));
    EXPECT_EQ(world.dump("toast.json").toasts(), (std::vector<std::string>{"你还未输入任何词语,请重新输入"}));

    // One search for 李白 although the button was touched twice.
    auto bodies = world.proxy().listBodies();
    ASSERT_GE(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], searchBody("李白", 0, 15));
    EXPECT_EQ(bodies, (std::vector<std::string>{searchBody("李白", 0, 15), listBody("search", 0, 10)}));
    support::Dump results = world.dump("results.json");
    EXPECT_EQ(boxText(results), "李白");
    EXPECT_TRUE(hasText(results, "李白诗集"));
    for (const std::string& t : results.toasts()) EXPECT_EQ(t, "你还未输入任何词语,请重新输入");   // still fading

    // From the navigation bar the search starts again: empty box, empty content, key forgotten.
    support::Dump fresh = world.dump("fresh.json");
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
    support::Dump back = world.dump("back.json");
    EXPECT_EQ(screenClass(back), "BookSearch");
    EXPECT_EQ(boxText(back), "李白");
    EXPECT_TRUE(hasText(back, "李白诗集"));
    EXPECT_EQ(world.proxy().listBodies(), (std::vector<std::string>{searchBody("李白", 0, 15)}));   // nothing new
}

TEST(Search, FailedSearchToastsAndLeavesTheContentEmpty) {
    ListWorld world("search_fail");
    ASSERT_EQ(world.run(kOpenSearch + kType李白 + Phone::kSearchButton + "\nwait 1.5\ndump fail.json\nquit\n",
                        closedPortUrl()),
              0);
    support::Dump fail = world.dump("fail.json");
    EXPECT_EQ(fail.toasts(), (std::vector<std::string>{"当前无网络,请稍候再试"}));
    EXPECT_TRUE(fail.byFrame("default_006.png").empty());
    EXPECT_EQ(count(fail, "SearchPop@LayerColor"), 0u);
    EXPECT_EQ(world.category("search")["icon"], "");   // a failed search stores no keyword
}

// A catalogue of 40 books with 诗 in the name (most popular first: 诗集01 … 诗集40) and two
// without, written to `dir` for a server of its own.
void writeFortyPoems(const fs::path& dir) {
    fs::create_directories(dir);
    std::string books;
    auto book = [&](const std::string& slug, const std::string& name, int popularity) {
        books += std::string(books.empty() ? "" : ",") + R"({"slug":")" + slug + R"(","mingcheng":")" + name +
                 R"(","zuozhe":"佚名","daxiao":"1KB","jianjie":"试","fengmian":"cover/)" + slug +
                 R"(.png","package":"book/)" + slug + R"(.zip","category":"c","popularity":)" +
                 std::to_string(popularity) + "}";
    };
    for (int i = 1; i <= 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d", i);
        book("p" + std::string(name), "诗集" + std::string(name), 1000 - i);
    }
    book("a", "论语", 5000);
    book("b", "大学", 1);
    std::ofstream(dir / "catalog.json") << R"({"categories":[{"id":"c","name":"集"}],"recommend":["a"],"books":[)"
                                        << books << "]}";
}

TEST(Search, FortyMatchesPageThroughAllFortyEachOnce) {
    support::TempDir catalogue("forty");
    writeFortyPoems(catalogue.path());
    ListWorld world("search_forty", catalogue.path());
    ASSERT_TRUE(world.up());
    const std::string search = kOpenSearch + Phone::kSearchBox + "\ntext 诗\nwait 0.1\n" + Phone::kSearchButton +
                               "\nuntil SearchPop@LayerColor 5\nwait 0.3\nkey end\nwait 0.3\n";
    ASSERT_EQ(world.run(search + "dump first.json\nquit\n"), 0) << world.stderrText();
    support::Dump first = world.dump("first.json");
    auto more = first.byName("SearchPop@Refresh");
    ASSERT_EQ(more.size(), 1u) << "15 records are a full first page";
    const std::string tapMore = tapAt(support::Dump::centre(*more[0]));

    // Three pages to 40 records, and a fourth that comes back empty and ends the list.
    std::string script = search;
    for (int page = 0; page < 4; ++page) script += tapMore + "wait 0.5\nkey end\nwait 0.3\n";
    ASSERT_EQ(world.run(script + "dump end.json\nquit\n"), 0) << world.stderrText();
    std::vector<std::string> expected;
    for (int i = 1; i <= 40; ++i) {
        char row[32];
        std::snprintf(row, sizeof row, "%d:诗集%02d", i, i);
        expected.push_back(row);
    }
    EXPECT_EQ(world.cached("search"), expected);
    EXPECT_TRUE(world.dump("end.json").byName("SearchPop@Refresh").empty());
    auto bodies = world.proxy().listBodies();
    ASSERT_GE(bodies.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(bodies.end() - 5, bodies.end()),
              (std::vector<std::string>{searchBody("诗", 0, 15), searchBody("诗", 3, 5), searchBody("诗", 2, 10),
                                        searchBody("诗", 3, 10), searchBody("诗", 4, 10)}));
}

TEST(Search, LateAnswersStoreOnlyTheKeywordThatWasSentToAScreenStillShown) {
    ListWorld world("search_late");
    ASSERT_TRUE(world.up());
    world.proxy().holdLists(0.5);
    const std::string search李白 = kType李白 + Phone::kSearchButton + "\nwait 0.2\n";

    // Left while loading: the answer arrives on a fresh search screen and is dropped, so the
    // same word can be searched there.
    ASSERT_EQ(world.run(kOpenSearch + search李白 + Phone::tab(Phone::kRecommend) + "\nwait 0.3\n" +
                        Phone::tab(Phone::kSearch) + "\nwait 1.5\ndump fresh.json\n" + search李白 +
                        "until SearchPop@LayerColor 3\nwait 0.3\ndump again.json\nquit\n"),
              0)
        << world.stderrText();
    EXPECT_EQ(count(world.dump("fresh.json"), "SearchPop@LayerColor"), 0u);
    EXPECT_TRUE(hasText(world.dump("again.json"), "李白诗集"));
    EXPECT_EQ(world.category("search")["icon"], "李白");
    auto sent = world.proxy().listBodies();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), searchBody("李白", 0, 15)), 2);

    // Typed over while loading: the results are 李白's and stored as 李白's; the box keeps
    // the new text, which can then be searched.
    ASSERT_EQ(world.run(kOpenSearch + search李白 + Phone::kSearchBox + "\ntext 杜甫\nwait 1.5\ndump typed.json\n" +
                        Phone::kSearchButton + "\nwait 1.5\nquit\n"),
              0)
        << world.stderrText();
    support::Dump typed = world.dump("typed.json");
    EXPECT_TRUE(hasText(typed, "李白诗集"));
    const std::string box = boxText(typed);
    EXPECT_NE(box, "李白");
    EXPECT_NE(box.find("杜甫"), std::string::npos);
    EXPECT_EQ(world.proxy().listBodies().back(), searchBody(box, 0, 15));
    EXPECT_EQ(world.category("search")["icon"], box);   // the second search's own answer
}

}   // namespace
