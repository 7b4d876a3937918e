// The store endpoint's list answers on the fixture catalogue: which books, in which order,
// under which member, page by page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"

using namespace storetest;

namespace {

// Sends list and search requests to the fixture server and compares the titles in the answer,
// order included, with lists worked out from the fixture catalogue. The three body builders write
// page and page size as JSON strings; sortedBody adds paixu, and searchBody needs a key that is
// already escaped for JSON. ask posts a body, checks the status and content type, and returns the
// titles under the expected member. Pages count from 0, so a page starts at index page times page
// size.
std::string listBody(const std::string& fenlei, int page, int count) {
    return "json={\"fenlei\":\"" + fenlei + "\",\"page\":\"" + std::to_string(page) + "\",\"countOfEachPage\":\"" +
           std::to_string(count) + "\"}";
}
std::string sortedBody(const std::string& fenlei, int page, int count) {
    return "json={\"fenlei\":\"" + fenlei + "\",\"page\":\"" + std::to_string(page) + "\",\"countOfEachPage\":\"" +
           std::to_string(count) + "\",\"paixu\":\"1\"}";
}
std::string searchBody(const std::string& keyAsJson, int page, int count) {
    return "json={\"fenlei\":\"search\",\"key\":\"" + keyAsJson + "\",\"page\":\"" + std::to_string(page) +
           "\",\"countOfEachPage\":\"" + std::to_string(count) + "\"}";
}

// Both ends are included, and from greater than to gives an empty list. The number has two digits
// as in the fixture, so tang(9, 10) gives 唐诗卷09 and 唐诗卷10.
std::vector<std::string> tang(int from, int to) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "唐诗卷%02d", n);
        names.push_back(name);
    }
    return names;
}

// The checks are EXPECT because GoogleTest's ASSERT macros can only be used in functions returning
// void. After a failed check the names are still returned, and the caller's comparison runs as
// well.
std::vector<std::string> ask(const std::string& body, const std::string& member) {
    Reply reply = post(server().port(), "/shucheng/phone", body);
    EXPECT_EQ(reply.status, 200) << body << "\n" << reply.body;
    EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
    bool ok = false;
    std::vector<std::string> names = recordNames(reply.body, member, ok);
    EXPECT_TRUE(ok) << "no array of records under \"" << member << "\" in " << reply.body;
    return names;
}

// The first list is taken by value, so the insertion changes a copy and the caller's list stays as
// it was.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}   // namespace

TEST(StoreLists, AnswersEachListUnderItsMemberInOrder) {
    ASSERT_TRUE(server().ok());
    struct Case {
        const char* what;
        std::string body, member;
        std::vector<std::string> names;
    };
    // The popular list opens with 5000 and 3000, then t01 at 1999 and so on. Two books stand
    // before t01, so the first page of ten ends with t08 and the second holds t09 to t18. The
    // author key 诗人2 matches 诗人20 to 诗人27, eight books, so page 1 of five has the last three. The
    // far page starts at 10^9 times 10^9 = 10^18, which needs 64-bit arithmetic.
    const Case cases[] = {
        {"recommended: the curated order",
         listBody("search", 0, 10),
         "search",
         {"漱玉词", "说\"文\\解字", "唐诗卷27", "论语"}},
        {"popular: popularity descending, a tie by slug (t05 before t06)", sortedBody("search", 0, 10), "search",
         concat({"东坡词", "稼轩词"}, tang(1, 8))},
        {"popular, second page", sortedBody("search", 1, 10), "search", tang(9, 18)},
        {"a category: its books by popularity",
         sortedBody("sishu", 0, 10),
         "sishu",
         {"孟子", "论语", "大学", "说\"文\\解字"}},
        {"a category without paixu is the same list",
         listBody("songci", 0, 10),
         "songci",
         {"东坡词", "稼轩词", "漱玉词"}},
        {"a category without books", sortedBody("yuanqu", 0, 10), "yuanqu", {}},
        {"an unknown category", sortedBody("nosuch", 0, 10), "nosuch", {}},
        {"search by title", searchBody("词", 0, 15), "search", {"东坡词", "稼轩词", "漱玉词"}},
        {"search by author, a substring", searchBody("诗人2", 0, 15), "search", tang(20, 27)},
        {"search by author, a page of it", searchBody("诗人2", 1, 5), "search", tang(25, 27)},
        {"search of the whole name and author", searchBody("孟子", 0, 10), "search", {"孟子"}},
        {"search finding nothing", searchBody("红楼梦", 0, 10), "search", {}},
        {"an empty key finds nothing", searchBody("", 0, 10), "search", {}},
        {"search within a category",
         "json={\"fenlei\":\"songci\",\"key\":\"词\",\"page\":\"0\",\"countOfEachPage\":\"2\"}",
         "songci",
         {"东坡词", "稼轩词"}},
        {"numbers as JSON numbers",
         "json={\"fenlei\":\"search\",\"page\":0,\"countOfEachPage\":2}",
         "search",
         {"漱玉词", "说\"文\\解字"}},
        {"a zero page size", listBody("search", 0, 0), "search", {}},
        {"far past the end, no overflow",
         "json={\"fenlei\":\"search\",\"page\":\"1000000000\",\"countOfEachPage\":\"1000000000\",\"paixu\":\"1\"}",
         "search",
         {}},
        {"a form-encoded object is decoded",
         "json=%7B%22fenlei%22%3A%22songci%22%2C%22page%22%3A%220%22%2C%22countOfEachPage%22%3A%221%22%7D",
         "songci",
         {"东坡词"}},
    };
    for (const Case& c : cases) {
        // The failed checks may lie inside ask, whose lines are the same for each case; the trace
        // adds the name of the case.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ask(c.body, c.member), c.names);
    }
}

TEST(StoreLists, PagesTheTwentySevenBooksOfACategoryAsTenTenSevenThenNone) {
    ASSERT_TRUE(server().ok());
    EXPECT_EQ(ask(sortedBody("tangshi", 0, 10), "tangshi"), tang(1, 10));
    EXPECT_EQ(ask(sortedBody("tangshi", 1, 10), "tangshi"), tang(11, 20));
    EXPECT_EQ(ask(sortedBody("tangshi", 2, 10), "tangshi"), tang(21, 27));
    // Page 3 would start at index 30, past the 27 books. ask still requires the member to be
    // present with an array, so the end of a list is an empty array and not an error.
    EXPECT_EQ(ask(sortedBody("tangshi", 3, 10), "tangshi"), std::vector<std::string>());
}

// The percent key spells the UTF-8 bytes of 说, so decoding it would find the odd title and fail
// the test.
TEST(StoreLists, KeyWithQuoteAndBackslashIsMatchedAsText) {
    ASSERT_TRUE(server().ok());
    // The key "文\ as JSON string content; it must neither break the body nor match loosely.
    EXPECT_EQ(ask(searchBody("\\\"文\\\\", 0, 10), "search"), std::vector<std::string>{"说\"文\\解字"});
    // In the title the backslash is followed by 解, so a key with x there must find nothing.
    EXPECT_EQ(ask(searchBody("\\\"文\\\\x", 0, 10), "search"), std::vector<std::string>());
    // A raw body is never form-decoded: "+" and "%" stay what they are.
    EXPECT_EQ(ask(searchBody("%E8%AF%B4", 0, 10), "search"), std::vector<std::string>());
}

TEST(StoreLists, RecordsCarryTheCatalogueFields) {
    ASSERT_TRUE(server().ok());
    Reply reply = post(server().port(), "/shucheng/phone", searchBody("东坡", 0, 10));
    // Comparing the whole body also fixes the order of the fields and shows that nothing else,
    // such as the slug or popularity, is sent.
    EXPECT_EQ(reply.body,
              "{\"search\":[{\"mingcheng\":\"东坡词\",\"zuozhe\":\"苏轼\",\"daxiao\":\"12KB\","
              "\"jianjie\":\"东坡词的简介\",\"fengmian\":\"cover/sushi.png\"}]}");
    // The cover path is relative to shucheng/ and can be fetched there.
    Reply cover = post(server().port(), "/shucheng/cover/sushi.png", "");
    EXPECT_EQ(cover.status, 200);
    EXPECT_EQ(cover.contentType, "image/png");
    EXPECT_EQ(cover.body, "\x89PNG cover of sushi");
}
