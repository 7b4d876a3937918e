// The store protocol's bodies, addresses, list answers, link answers and cover file names.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "storage/SQLStore.h"
#include "store/StoreProtocol.h"
#include "tests/storage/TestHome.h"

using testhome::Home;

namespace {

const char* kBase = "http://store.test:81/";

// googletest builds a new fixture object for each test, so each starts from its own temporary
// working database. home_ is constructed before SetUp runs, which is why the writable path already
// points there when the table is made.
class StoreProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("FOLIVRA_STORE_URL", kBase, 1);
        ASSERT_TRUE(SQLStore::create_store_table("recommend"));
    }
    // The environment belongs to the whole process, so the address must not stay set for tests
    // that run later in it.
    void TearDown() override { unsetenv("FOLIVRA_STORE_URL"); }

    // Joins ten columns into one string per row, so a whole record compares at once. In SQLite a
    // NULL operand makes the whole || chain NULL, so a single NULL column shows up as "<null>" in
    // place of the row. The key is pasted into the table name, and ordering by storeID gives the
    // order of insertion.
    std::vector<std::string> stored(const std::string& key) {
        return columns(
            "SELECT storeID || '|' || name || '|' || author || '|' || size || '|' || profile || '|' || "
            "storename || '|' || storesprite || '|' || booksprite || '|' || category || '|' || time FROM "
            "susstore_" +
            key + " ORDER BY storeID");
    }
    // Keeps just the first column of each row. A statement that cannot be prepared gives an empty
    // list, the same as a table without rows.
    std::vector<std::string> columns(const std::string& sql) {
        std::vector<std::string> out;
        for (auto& row : testhome::query(home_.working(), sql)) out.push_back(row.at(0));
        return out;
    }
    Home home_;
};

// The body of a request parses back to the fields it was made from.
rapidjson::Document parsedBody(const std::string& body) {
    rapidjson::Document doc;
    // rfind with start 0 can match at the very beginning alone, which makes it a prefix test.
    EXPECT_EQ(body.rfind("json=", 0), 0u) << body;
    // Skips the five characters of "json=". Parsing stops at the first NUL byte, so a NUL in the
    // text must arrive escaped or the JSON would end early.
    doc.Parse(body.c_str() + 5);
    EXPECT_FALSE(doc.HasParseError()) << body;
    return doc;
}

TEST(StoreBodies, FormsByteForByte) {
    EXPECT_EQ(StoreProtocol::listBody("search", 0, 10),
              R"(json={"fenlei":"search","page":"0","countOfEachPage":"10"})");
    EXPECT_EQ(StoreProtocol::sortedListBody("tangshi", 2, 10, 1),
              R"(json={"fenlei":"tangshi","page":"2","countOfEachPage":"10","paixu":"1"})");
    EXPECT_EQ(StoreProtocol::searchBody("search", "李白", 0, 15),
              R"(json={"fenlei":"search","key":"李白","page":"0","countOfEachPage":"15"})");
    EXPECT_EQ(StoreProtocol::linkBody("search", "论语", "孔子"),
              R"(json={"fenlei":"search","mingcheng":"论语","zuozhe":"孔子","xiazai":"1"})");
}

TEST(StoreBodies, OutsideTextCannotChangeTheStructure) {
    struct Case {
        std::string text, escaped;
    };
    // The third text would close the key and add a second "page" member if its quotes went out
    // unescaped. The explicit length 5 keeps the NUL and the x after it; built from the bare
    // literal, the string would end after "nul".
    const std::vector<Case> cases = {
        {R"(a"b)", R"(a\"b)"},
        {R"(a\b)", R"(a\\b)"},
        {R"(x","page":"99)", R"(x\",\"page\":\"99)"},
        {"line\nbreak\ttab", R"(line\nbreak\ttab)"},
        {std::string("nul\0x", 5), R"(nul\u0000x)"},
        {"\x1f", R"(\u001f)"},
        {"李白 '单引号'", "李白 '单引号'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreProtocol::jsonEscape(c.text), c.escaped);
        rapidjson::Document doc = parsedBody(StoreProtocol::searchBody("search", c.text, 0, 15));
        ASSERT_TRUE(doc.IsObject());
        EXPECT_EQ(doc.MemberCount(), 4u);
        // Compared with its length, because a text holding a NUL would be cut short as a C string.
        EXPECT_EQ(std::string(doc["key"].GetString(), doc["key"].GetStringLength()), c.text);
        EXPECT_STREQ(doc["page"].GetString(), "0");
        // The same text fills all three free fields at once; four members and an unchanged
        // "xiazai" show that none of them broke out of its quotes.
        rapidjson::Document link = parsedBody(StoreProtocol::linkBody(c.text, c.text, c.text));
        EXPECT_EQ(link.MemberCount(), 4u);
        EXPECT_STREQ(link["xiazai"].GetString(), "1");
    }
}

// The list keys "recommend" and "popular" are no categories to the link request and are sent as
// "search", while a category key such as "tangshi" passes through unchanged.
TEST(StoreBodies, LinkFenleiOfTheListKeys) {
    EXPECT_EQ(StoreProtocol::linkFenlei("recommend"), "search");
    EXPECT_EQ(StoreProtocol::linkFenlei("popular"), "search");
    EXPECT_EQ(StoreProtocol::linkFenlei("search"), "search");
    EXPECT_EQ(StoreProtocol::linkFenlei("tangshi"), "tangshi");
}

// The variable is read again on each call: the changes made here take effect without any reset in
// between. Once it is unset, the build's macro of the same name supplies the base.
TEST(StoreAddresses, EnvironmentOrBuildSetting) {
    setenv("FOLIVRA_STORE_URL", "http://127.0.0.1:9/", 1);
    EXPECT_EQ(StoreProtocol::storeEndpoint(), "http://127.0.0.1:9/shucheng/phone");
    EXPECT_EQ(StoreProtocol::resourceBase(), "http://127.0.0.1:9/shucheng/");
    setenv("FOLIVRA_STORE_URL", "http://127.0.0.1:9", 1);   // the slash is added
    EXPECT_EQ(StoreProtocol::storeBase(), "http://127.0.0.1:9/");
    unsetenv("FOLIVRA_STORE_URL");
    EXPECT_EQ(StoreProtocol::storeBase(), FOLIVRA_STORE_URL);
}

// The shipped typeface links name the build's store; they follow FOLIVRA_STORE_URL.
TEST(StoreAddresses, AddressesOnTheBuildsStoreFollowTheCurrentBase) {
    const std::string built = FOLIVRA_STORE_URL;   // ends with "/"
    struct Case {
        const char* base;   // FOLIVRA_STORE_URL, nullptr: unset
        std::string address, fetched;
    };
    const std::string moved = "http://127.0.0.1:9/";
    // Equal to the build's base up to, but not including, its final slash. A prefix comparison
    // that left the slash out would wrongly move this address to the current base.
    const std::string lookalike = built.substr(0, built.size() - 1) + "0/x.zip";   // port 87700
    const Case cases[] = {
        {"http://127.0.0.1:9/", built + "shucheng/typeface/uming.zip", moved + "shucheng/typeface/uming.zip"},
        {"http://127.0.0.1:9", built + "shucheng/typeface/宋体.zip", moved + "shucheng/typeface/宋体.zip"},
        {nullptr, built + "shucheng/typeface/uming.zip", built + "shucheng/typeface/uming.zip"},
        // Another server, or one whose address only begins like the build's, is left alone.
        {"http://127.0.0.1:9/", "http://fonts.example/typeface/uming.zip", "http://fonts.example/typeface/uming.zip"},
        {"http://127.0.0.1:9/", lookalike, lookalike},
        {"http://127.0.0.1:9/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Each case sets or clears the variable itself, so none depends on the case before it.
        if (c.base) setenv("FOLIVRA_STORE_URL", c.base, 1);
        else unsetenv("FOLIVRA_STORE_URL");
        EXPECT_EQ(StoreProtocol::currentAddress(c.address), c.fetched);
    }
    unsetenv("FOLIVRA_STORE_URL");
}

// Page p of c records holds records p*c .. p*c+c-1 on the server: each next page starts right
// after the records shown, and the more cell stays only after a full page.
TEST(StorePaging, NextPagesMeetTheRecordsShown) {
    struct Case {
        int shown, page, count;
    };
    // The expected count is the largest divisor of the shown records that is not above 10, since
    // only then does a page begin exactly at that record. For 15 shown, 10 does not divide it but
    // 5 does, giving page 3 of 5; 13 is prime, so it falls to pages of a single record.
    for (const Case& c : {Case{0, 0, 10}, Case{10, 1, 10}, Case{15, 3, 5}, Case{20, 2, 10}, Case{30, 3, 10},
                          Case{27, 3, 9}, Case{7, 1, 7}, Case{13, 13, 1}}) {
        // Starts at -1, a value no case expects, so an output left unwritten fails the checks.
        int page = -1, count = -1;
        StoreProtocol::nextPage(c.shown, 10, page, count);
        EXPECT_EQ(page * count, c.shown) << c.shown;
        EXPECT_EQ(page, c.page) << c.shown;
        EXPECT_EQ(count, c.count) << c.shown;
    }
    // A search with 43 matches, paged from its first answer of 15 while the last page was full:
    // every record once, in order.
    std::vector<int> seen;
    for (int r = 0; r < 15; ++r) seen.push_back(r);
    // The shown records grow 15, 20, 30, 40, 43: first page 3 of 5, then pages 2, 3 and 4 of 10,
    // the last of which yields 3 records. After that fifth answer the page counts as not full and
    // the loop ends.
    for (int answers = 1; StoreProtocol::lastPageWasFull(int(seen.size()), answers, 15); ++answers) {
        int page = 0, count = 0;
        StoreProtocol::nextPage(int(seen.size()), 10, page, count);
        for (int r = page * count; r < page * count + count && r < 43; ++r) seen.push_back(r);
    }
    // Fatal, because the loop below indexes 43 elements.
    ASSERT_EQ(seen.size(), 43u);
    for (int r = 0; r < 43; ++r) EXPECT_EQ(seen[size_t(r)], r);

    struct Full {
        int rows, answers, first;
        bool full;
    };
    // Only totals are passed in, so whether the last page was full follows from how far full pages
    // would have come. With a first answer of 15, one, two and three full answers reach 15, 20 and
    // 30 rows; with 10 they reach 10, 20 and 30, so 27 after three means the last brought 7.
    for (const Full& f :
         {Full{15, 1, 15, true}, Full{20, 2, 15, true}, Full{30, 3, 15, true}, Full{10, 1, 15, false},
          Full{20, 3, 15, false},   // the third answer was empty
          Full{10, 1, 10, true}, Full{20, 2, 10, true}, Full{27, 3, 10, false}, Full{10, 2, 10, false},
          Full{0, 0, 10, false}, Full{0, 1, 10, false}, Full{20, 1, 10, false}}) {   // more than was asked for
        SCOPED_TRACE(testing::Message() << f.rows << " rows after " << f.answers << " answers");
        EXPECT_EQ(StoreProtocol::lastPageWasFull(f.rows, f.answers, f.first), f.full);
    }
}

// The second argument picks the member of the answer, the third picks the table and fills the
// category column, and the fourth becomes the time. The cover path is put behind the resource
// base, an empty "jianjie" is kept as empty text, and the unknown member "extra" does no harm.
TEST_F(StoreProtocolTest, ListAnswerBecomesRowsInArrivalOrder) {
    const std::string body = R"({"search":[
        {"mingcheng":"论语","zuozhe":"孔子","daxiao":"52KB","jianjie":"语录","fengmian":"cover/lunyu.png"},
        {"mingcheng":"孟子","zuozhe":"孟轲","daxiao":"1MB","jianjie":"","fengmian":"cover/mengzi.png","extra":1}]})";
    EXPECT_EQ(StoreProtocol::storeListAnswer(body, "search", "recommend", "20261222"), 2);
    EXPECT_EQ(
        stored("recommend"),
        (std::vector<std::string>{
            "1|论语|孔子|52KB|语录|论语-孔子|http://store.test:81/shucheng/cover/lunyu.png|bookcover/论语-孔子.png|"
            "recommend|20261222",
            "2|孟子|孟轲|1MB||孟子-孟轲|http://store.test:81/shucheng/cover/mengzi.png|bookcover/孟子-孟轲.png|"
            "recommend|20261222"}));
}

TEST_F(StoreProtocolTest, UnusableRecordsAreSkippedAndOddAnswersStoreNothing) {
    const std::string good = R"({"mingcheng":"A","zuozhe":"B","daxiao":"1KB","jianjie":"p","fengmian":"c.png"})";
    // Ten elements: one usable record, four with a field of the wrong type, one without its cover,
    // and four that are not objects. The text ends in a comma and a newline, which the first case
    // cuts off with size() - 2.
    const std::string records = "[" + good +
                                R"(,{"mingcheng":1,"zuozhe":"B","daxiao":"1KB","jianjie":"p","fengmian":"c.png"})"
                                R"(,{"mingcheng":"A","zuozhe":null,"daxiao":"1KB","jianjie":"p","fengmian":"c.png"})"
                                R"(,{"mingcheng":"A","zuozhe":"B","daxiao":{"kb":1},"jianjie":"p","fengmian":"c.png"})"
                                R"(,{"mingcheng":"A","zuozhe":"B","daxiao":"1KB","jianjie":["p"],"fengmian":"c.png"})"
                                R"(,{"mingcheng":"A","zuozhe":"B","daxiao":"1KB","jianjie":"p"})"
                                R"(,"text",7,null,[]],)" +
                                "\n";
    struct Case {
        std::string body;
        int rows;
    };
    const std::vector<Case> cases = {
        {R"({"search":)" + records.substr(0, records.size() - 2) + "}", 1},   // one usable record of ten
        {"", 0},
        {"not json", 0},
        {"[1,2,3]", 0},
        {R"({"other":[)" + good + "]}", 0},        // no member named by the tag
        {R"({"search":{"0":)" + good + "}}", 0},   // member not an array
        {R"({"search":")" + good + "\"}", 0},
        {R"({"search":[)" + good + ",", 0},                         // cut off
        {std::string(200000, '[') + std::string(200000, ']'), 0},   // deep nesting
        {"{\"search\":[{\"mingcheng\":\"\xff\xfe\",\"zuozhe\":\"B\",\"daxiao\":\"1\",\"jianjie\":\"p\","
         "\"fengmian\":\"c\"}]}",
         0},   // not UTF-8
    };
    for (const Case& c : cases) {
        // The first case leaves a row behind, so the table has to be empty again before the row
        // count of the next case means anything.
        ASSERT_TRUE(SQLStore::create_store_table("recommend"));
        EXPECT_EQ(StoreProtocol::storeListAnswer(c.body, "search", "recommend", "20261222"), c.rows)
            << c.body.substr(0, 80);
        EXPECT_EQ(stored("recommend").size(), size_t(c.rows));
    }
}

TEST_F(StoreProtocolTest, RecordTheTableRefusesIsDroppedAlone) {
    // RAISE(ABORT) undoes only the insert that fired the trigger, so the records before and after
    // the refused one can still be stored. The returned count must leave the refused one out.
    ASSERT_TRUE(testhome::exec(home_.working(),
                               "CREATE TRIGGER refuse AFTER INSERT ON susstore_recommend "
                               "WHEN NEW.name = '孟子' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    std::string body = "{\"search\":[";
    for (const char* name : {"论语", "孟子", "大学"})
        body += std::string(body.back() == '[' ? "" : ",") + "{\"mingcheng\":\"" + name +
                "\",\"zuozhe\":\"a\",\"daxiao\":\"1KB\",\"jianjie\":\"p\",\"fengmian\":\"c.png\"}";
    body += "]}";
    EXPECT_EQ(StoreProtocol::storeListAnswer(body, "search", "recommend", "20261222"), 2);
    EXPECT_EQ(columns("SELECT name FROM susstore_recommend ORDER BY storeID"),
              (std::vector<std::string>{"论语", "大学"}));
}

TEST_F(StoreProtocolTest, CategoryAnswerIsReadFromTheMemberOfItsTag) {
    // SetUp makes only the "recommend" table. The empty "search" member in the answer would give 0
    // rows if it were read in place of "tangshi".
    ASSERT_TRUE(SQLStore::create_store_table("tangshi"));
    const std::string body =
        R"({"search":[],"tangshi":[{"mingcheng":"唐诗三百首","zuozhe":"蘅塘退士","daxiao":"1KB","jianjie":"p","fengmian":"c.png"}]})";
    EXPECT_EQ(StoreProtocol::storeListAnswer(body, "tangshi", "tangshi", "20261222"), 1);
    EXPECT_EQ(columns("SELECT category FROM susstore_tangshi"), (std::vector<std::string>{"tangshi"}));
}

TEST_F(StoreProtocolTest, LinkAnswers) {
    struct Case {
        std::string body;
        StoreProtocol::LinkAnswer answer;
        std::string url;
    };
    // Text that parses but holds no string "url" is Ignored, whatever its top-level type; text
    // that does not parse is NotJson, including the 100000 unclosed brackets. Only a Link fills in
    // the url, placed behind the resource base.
    const std::vector<Case> cases = {
        {R"({"url":"book/lunyu.zip"})", StoreProtocol::LinkAnswer::Link,
         "http://store.test:81/shucheng/book/lunyu.zip"},
        {"{}", StoreProtocol::LinkAnswer::Ignored, ""},
        {R"({"url":7})", StoreProtocol::LinkAnswer::Ignored, ""},
        {"[]", StoreProtocol::LinkAnswer::Ignored, ""},
        {"<html>", StoreProtocol::LinkAnswer::NotJson, ""},
        {std::string(100000, '['), StoreProtocol::LinkAnswer::NotJson, ""},
    };
    for (const Case& c : cases) {
        std::string url;
        EXPECT_EQ(StoreProtocol::readLinkAnswer(c.body, url), c.answer) << c.body.substr(0, 40);
        EXPECT_EQ(url, c.url);
    }
}

TEST(StoreCoverFile, StaysInsideTheCoverDirectory) {
    struct Case {
        std::string storename, file;
    };
    // Slashes, backslashes and NULs each become "_", and so does each dot of a ".." pair, taken
    // from the left. "...-." thus turns into "__.-.", its third dot being single, and ".png"
    // follows; the dot in "v1.5" stays for the same reason.
    const std::vector<Case> cases = {
        {"论语-孔子", "bookcover/论语-孔子.png"}, {"../../FolivraOne-x", "bookcover/______FolivraOne-x.png"},
        {"a/b-c", "bookcover/a_b-c.png"},         {"a\\b-c", "bookcover/a_b-c.png"},
        {"...-.", "bookcover/__.-..png"},         {std::string("a\0b-c", 5), "bookcover/a_b-c.png"},
        {"v1.5-x", "bookcover/v1.5-x.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreProtocol::coverFile(c.storename), c.file);
        // A sprite path built from the raw storename must come out as the same file that coverFile
        // gives.
        EXPECT_EQ(StoreProtocol::safeBooksprite("bookcover/" + c.storename + ".png", c.storename), c.file);
    }
    // An empty path, or one outside the cover directory, is replaced by the name derived from the
    // storename.
    EXPECT_EQ(StoreProtocol::safeBooksprite("", "A-B"), "bookcover/A-B.png");
    EXPECT_EQ(StoreProtocol::safeBooksprite("/etc/passwd", "A-B"), "bookcover/A-B.png");
}

}   // namespace
