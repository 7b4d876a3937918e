// Answers a store server should never send: records with members that are not strings, names
// that try to leave the cover directory, text that is not JSON, deep nesting. The list shows the
// usable records, covers stay inside "bookcover/", and nothing crashes.
#include "tests/e2e_store/test_lists_support.h"

namespace {

using namespace lists_e2e;

const std::string kOpenStore = std::string("wait 0.3\n") + Phone::kShelfStore + "\nwait 1.5\ndump list.json\nquit\n";

std::string record(const std::string& name, const std::string& author, const std::string& cover) {
    return R"({"mingcheng":")" + name + R"(","zuozhe":")" + author +
           R"(","daxiao":"1KB","jianjie":"简介","fengmian":")" + cover + R"("})";
}

TEST(HostileAnswers, UsableRecordsShowAndCoversStayInTheirDirectory) {
    ListWorld world("lists_hostile");
    ASSERT_TRUE(world.up());
    world.proxy().answerLists(
        "{\"search\":[" + record("../../FolivraOne", "x", "cover/libai.png") + "," +
        record("a\\\\b/c", "..", "cover/dufu.png") + "," +
        R"({"mingcheng":7,"zuozhe":"B","daxiao":"1KB","jianjie":"p","fengmian":"cover/libai.png"},)"
        R"({"mingcheng":"N","zuozhe":null,"daxiao":"1KB","jianjie":"p","fengmian":"cover/libai.png"},)"
        R"({"mingcheng":"N","zuozhe":"B","daxiao":{},"jianjie":"p","fengmian":"cover/libai.png"},)"
        R"(12,"text",null,)" +
        record("好书", "作者", "cover/mengzi.png") + "," +
        // Four- and two-byte characters, and a title far wider than its cell.
        R"({"mingcheng":"😀书名很长很长很长很长很长很长很长很长很长很长很长很长","zuozhe":"Zoë","daxiao":"1KB",)"
        R"("jianjie":"Ünïcödé 😀😀😀 简介简介简介简介简介简介简介简介简介简介简介简介简介简介简介简介简介简介简介简介简介",)"
        R"("fengmian":"cover/none.png"}]})");
    ASSERT_EQ(world.run(kOpenStore), 0) << world.stderrText();

    auto cached = world.cached("recommend");
    ASSERT_EQ(cached.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(cached.begin(), cached.begin() + 3),
              (std::vector<std::string>{"1:../../FolivraOne", "2:a\\b/c", "3:好书"}));
    support::Dump d = world.dump("list.json");
    EXPECT_EQ(count(d, "SearchPop@LayerColor"), 4u);
    EXPECT_TRUE(d.toasts().empty());
    // The covers arrived, each inside bookcover/ under its cleaned name; nothing was written
    // beside the package directory or over the database.
    const fs::path package = support::packageDir(world.db().parent_path().parent_path());
    for (const char* file : {"______FolivraOne-x.png", "a_b_c-__.png", "好书-作者.png"})
        EXPECT_TRUE(fs::exists(package / "bookcover" / file)) << file;
    EXPECT_FALSE(fs::exists(package.parent_path() / "FolivraOne-x.png"));
    EXPECT_EQ(world.category("recommend")["pagenum"], "1");   // the database is still readable
}

TEST(HostileAnswers, AnswersThatAreNotListsShowTheEmptyPicture) {
    for (const std::string& answer :
         {std::string("<html>busy</html>"), std::string(R"({"search":{"a":1}})"),
          std::string(100000, '[') + std::string(100000, ']'), std::string("{\"search\":[")}) {
        ListWorld world("lists_odd");
        world.proxy().answerLists(answer);
        ASSERT_EQ(world.run(kOpenStore), 0) << answer.substr(0, 40);
        support::Dump d = world.dump("list.json");
        EXPECT_EQ(screenClass(d), "BookRecommend");
        EXPECT_FALSE(d.byFrame("store_011.png").empty()) << answer.substr(0, 40);   // the empty list
        EXPECT_EQ(world.category("recommend")["pagenum"], "1");                     // counted as a page
        EXPECT_TRUE(world.cached("recommend").empty());
    }
}

// The read time-out is 10 s without a byte: a list answer held 9 s still arrives, one held
// 12 s toasts before 11 s have passed since the store was opened.
TEST(ReadTimeOut, AnAnswerHeldNineSecondsArrives) {
    ListWorld world("timeout_9");
    ASSERT_TRUE(world.up());
    world.proxy().holdLists(9);
    ASSERT_EQ(world.run(std::string("wait 0.3\n") + Phone::kShelfStore + "\nwait 9.6\ndump list.json\nquit\n"), 0)
        << world.stderrText();
    support::Dump d = world.dump("list.json");
    EXPECT_TRUE(d.toasts().empty());
    EXPECT_GE(count(d, "SearchPop@LayerColor"), 5u);
}

TEST(ReadTimeOut, AnAnswerHeldTwelveSecondsToastsBeforeElevenSeconds) {
    ListWorld world("timeout_12");
    ASSERT_TRUE(world.up());
    world.proxy().holdLists(12);
    ASSERT_EQ(world.run(std::string("wait 0.3\n") + Phone::kShelfStore + "\nwait 10.8\ndump late.json\nquit\n"), 0)
        << world.stderrText();
    support::Dump d = world.dump("late.json");
    EXPECT_EQ(d.toasts(), std::vector<std::string>{"当前无网络,请稍候再试"});
    EXPECT_EQ(count(d, "SearchPop@LayerColor"), 0u);
}

}   // namespace
