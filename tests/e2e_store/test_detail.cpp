// The book detail reached from the recommended list: its three action states (download,
// downloading, read), the link request it sends, the reader it opens, and the list position it
// hands back (one row higher once a download was started).
#include "tests/e2e_store/test_detail_support.h"

namespace {

using detail_e2e::actionState;
using detail_e2e::StoreWorld;

// The centre of the action button of a detail dump, as "X Y".
std::string actionButton(const support::Dump& d) {
    auto button = d.byFrame("store_016.png");
    if (button.empty()) return "";
    auto [x, y] = support::Dump::centre(*button[0]);
    return StoreWorld::num(x) + " " + StoreWorld::num(y);
}

// The brief's lines: the first starts two character widths in; every line but the last ends
// exactly at the right edge of the brief (the label's box holds its kerning once more after the
// last character).
void checkBrief(const support::Dump& d) {
    auto lines = d.byName("DetailPop@LayerColor");
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        auto row = StoreWorld::box(*lines[i]);
        ASSERT_TRUE((*lines[i]).HasMember("children") && (*lines[i])["children"].Size() == 1);
        const auto& label = (*lines[i])["children"][0];
        auto text = StoreWorld::box(label);
        float kerning = label.HasMember("kerning") ? label["kerning"].GetFloat() : 0;
        float charWidth = label["fontSize"].GetFloat();   // CJK advance = the size in this face
        float indent = i == 0 ? 2 * charWidth : 0;
        EXPECT_NEAR(text[0] - row[0], indent, 1.0f);
        if (i + 1 < lines.size()) {
            EXPECT_NEAR(text[0] + text[2] - kerning, row[0] + row[2], 0.5f);
        }
    }
}

TEST(Detail, DownloadThenReadThenReader) {
    StoreWorld world("detail_states");
    ASSERT_TRUE(world.serverUp());
    auto books = detail_e2e::recommended();
    ASSERT_GE(books.size(), 8u);
    const auto& book = books[1];   // not among the pre-installed books
    ASSERT_TRUE(world.shelfRows(book.storename()).empty());
    std::string toDetail = world.toDetail(books, 1);
    ASSERT_FALSE(toDetail.empty()) << world.stderrText();

    ASSERT_EQ(world.run(toDetail + "dump open.json\nquit\n"), 0) << world.stderrText();
    support::Dump open = world.dump("open.json");
    EXPECT_EQ(actionState(open), "download");
    auto texts = open.texts();
    for (const std::string& t : {book.name, "作者 : " + book.author})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    checkBrief(open);
    std::string button = actionButton(open);
    ASSERT_FALSE(button.empty());

    // The package comes in over a second, so the downloading state is there to be seen (the
    // button turns to 阅读 as soon as the book is installed).
    world.proxy().packages(detail_e2e::PackageProxy::Packages::Slow, 1.0);
    ASSERT_EQ(world.run(toDetail + "tap " + button + "\nwait 0.3\ndump down.json\nwait 3.3\ndump ready.json\ntap " +
                        button + "\nwait 1\ndump reader.json\nquit\n"),
              0)
        << world.stderrText();
    EXPECT_EQ(actionState(world.dump("down.json")), "downloading");
    EXPECT_EQ(actionState(world.dump("ready.json")), "read");
    support::Dump reader = world.dump("reader.json");
    EXPECT_TRUE(reader.flag("banner"));                  // the reading screen shows the banner
    auto top = reader.byName("BookChapter@TopOfLeft");   // the open book's name
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(support::Dump::str(*top[0], "text"), book.name);

    // The link request: the body byte for byte, queued after nothing else of the detail.
    std::string linkBody = "POST /shucheng/phone json={\"fenlei\":\"search\",\"mingcheng\":\"" + book.name +
                           "\",\"zuozhe\":\"" + book.author + "\",\"xiazai\":\"1\"}";
    auto seen = world.proxy().seen();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), linkBody), 1);

    // The shelf row of a finished download, and the book marked as the one being read.
    auto rows = world.shelfRows(book.storename());
    ASSERT_EQ(rows.size(), 1u);
    const std::string id = rows[0]["bookID"];
    EXPECT_EQ(rows[0]["bookname"], id + ".zip");
    EXPECT_EQ(rows[0]["storelink"], world.url() + "shucheng/book/" + book.slug + ".zip");
    EXPECT_EQ(rows[0]["category"], "search");
    EXPECT_EQ(rows[0]["property"], "1");
    EXPECT_EQ(rows[0]["storefinish"], "1");
    EXPECT_EQ(rows[0]["bookfinish"], "1");
    EXPECT_FALSE(std::filesystem::exists(world.package() / (id + ".zip")));   // unpacked and removed
    EXPECT_TRUE(std::filesystem::exists(world.package() / id / "init.txt"));
    auto records = world.records(id);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["read"], "1");
}

TEST(Detail, ReturnFromRowSevenKeepsThePlace) {
    StoreWorld world("detail_return");
    ASSERT_TRUE(world.serverUp());
    auto books = detail_e2e::recommended();
    ASSERT_GE(books.size(), 12u);
    std::string toDetail = world.toDetail(books, 7);
    ASSERT_FALSE(toDetail.empty()) << world.stderrText();

    ASSERT_EQ(world.run(toDetail + "dump open.json\nkey back\nwait 1\ndump back.json\nquit\n"), 0)
        << world.stderrText();
    EXPECT_EQ(actionState(world.dump("open.json")), "download");
    EXPECT_EQ(StoreWorld::topRow(world.dump("back.json"), books), 5);

    // After a download started the list comes back one row higher.
    std::string button = actionButton(world.dump("open.json"));
    ASSERT_FALSE(button.empty());
    ASSERT_EQ(world.run(toDetail + "tap " + button + "\nwait 0.3\nkey back\nwait 1\ndump started.json\nquit\n"), 0)
        << world.stderrText();
    EXPECT_EQ(StoreWorld::topRow(world.dump("started.json"), books), 4);
    EXPECT_EQ(world.shelfRows(books[7].storename()).size(), 1u);
}

TEST(Detail, FailedLinkRequestToastsAndKeepsTheDownloadButton) {
    StoreWorld world("detail_link");
    ASSERT_TRUE(world.serverUp());
    auto books = detail_e2e::recommended();
    ASSERT_GE(books.size(), 2u);
    std::string toDetail = world.toDetail(books, 1);
    ASSERT_FALSE(toDetail.empty()) << world.stderrText();
    ASSERT_EQ(world.run(toDetail + "dump open.json\nquit\n"), 0) << world.stderrText();
    std::string button = actionButton(world.dump("open.json"));
    ASSERT_FALSE(button.empty());

    world.proxy().refuseLinks(true);
    ASSERT_EQ(world.run(toDetail + "tap " + button + "\nwait 0.5\ndump failed.json\nquit\n"), 0) << world.stderrText();
    support::Dump failed = world.dump("failed.json");
    EXPECT_EQ(failed.toasts(), std::vector<std::string>{"当前无网络,请稍候再试"});
    EXPECT_EQ(actionState(failed), "download");
    EXPECT_TRUE(world.shelfRows(books[1].storename()).empty());
}

TEST(Detail, CategoryBookSendsItsCategoryAndReturnsToItsList) {
    StoreWorld world("detail_category");
    ASSERT_TRUE(world.serverUp());
    std::string toList = world.toCategory("唐诗");
    ASSERT_FALSE(toList.empty()) << world.stderrText();
    ASSERT_EQ(world.run(toList + "dump list.json\nquit\n"), 0) << world.stderrText();
    std::string name = StoreWorld::topName(world.dump("list.json"));
    ASSERT_FALSE(name.empty());
    std::string toDetail = world.toRow(toList, name);
    ASSERT_FALSE(toDetail.empty());
    ASSERT_EQ(world.run(toDetail + "dump open.json\nquit\n"), 0) << world.stderrText();
    std::string button = actionButton(world.dump("open.json"));
    ASSERT_FALSE(button.empty());

    ASSERT_EQ(world.run(toDetail + "tap " + button + "\nwait 0.3\nkey back\nwait 1\ndump back.json\nquit\n"), 0)
        << world.stderrText();
    std::string linkStart = "POST /shucheng/phone json={\"fenlei\":\"tangshi\",\"mingcheng\":\"" + name + "\",";
    auto seen = world.proxy().seen();
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [&](const std::string& r) { return r.rfind(linkStart, 0) == 0; }),
              1);
    support::Dump back = world.dump("back.json");
    EXPECT_FALSE(back.byFrame("class_002.png").empty());   // the category list's own title
    EXPECT_EQ(StoreWorld::topName(back), name);
    auto rows = support::query(world.db(), "SELECT category FROM susbook WHERE name = '" + name + "'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["category"], "tangshi");
}

TEST(Detail, OutsideTextStaysInItsPlaceAndInItsBody) {
    StoreWorld world("detail_hostile");
    ASSERT_TRUE(world.serverUp());
    // A name far wider than the screen with a four-byte character, a quote and a backslash
    // (written here as JSON string content, so escaped).
    const std::string name = R"(😀长书名\"引号\\斜线很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长)";
    const std::string author = R"(Zoë \"X\")";
    world.proxy().answerLists(R"({"search":[{"mingcheng":")" + name + R"(","zuozhe":")" + author +
                              R"(","daxiao":"1KB","jianjie":"简介","fengmian":"cover/none.png"}]})");
    std::string toList = world.toRecommended();
    ASSERT_FALSE(toList.empty());
    ASSERT_EQ(world.run(toList + "dump list.json\nquit\n"), 0) << world.stderrText();
    support::Dump list = world.dump("list.json");
    auto cells = list.byName("SearchPop@LayerColor");
    ASSERT_EQ(cells.size(), 1u);
    auto [cx, cy] = support::Dump::centre(*cells[0]);
    std::string toDetail = toList + "tap " + StoreWorld::num(cx) + " " + StoreWorld::num(cy) + "\nwait 1\n";
    ASSERT_EQ(world.run(toDetail + "dump open.json\nquit\n"), 0) << world.stderrText();
    support::Dump open = world.dump("open.json");
    std::string button = actionButton(open);
    ASSERT_FALSE(button.empty());
    float right = float(open.root()["frame"][0].GetFloat());
    for (auto* label : open.find([](const rapidjson::Value& n) { return n.HasMember("text"); })) {
        auto b = StoreWorld::box(*label);
        EXPECT_LE(b[0] + b[2], right) << support::Dump::str(*label, "text");   // nothing runs off the screen
    }

    ASSERT_EQ(world.run(toDetail + "tap " + button + "\nwait 0.5\ndump after.json\nquit\n"), 0) << world.stderrText();
    // The body carries the text as JSON string content; the server knows no such book, so
    // nothing happens.
    std::string body = "POST /shucheng/phone json={\"fenlei\":\"search\",\"mingcheng\":\"" + name + "\",\"zuozhe\":\"" +
                       author + "\",\"xiazai\":\"1\"}";
    auto seen = world.proxy().seen();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), body), 1);
    EXPECT_EQ(actionState(world.dump("after.json")), "download");
    EXPECT_TRUE(world.dump("after.json").toasts().empty());
    EXPECT_TRUE(support::query(world.db(), "SELECT * FROM susbook WHERE property = 1").empty());
}

}   // namespace
