// The reading page: first page and top line, how taps and swipes turn pages, the reading
// record, the end of the book and the Back key.
#include "tests/e2e_reader/ReaderFixture.h"

namespace reader_e2e {
namespace {

std::string firstLine(const support::Dump& d) {
    auto texts = lineTexts(d);
    return texts.empty() ? std::string() : texts.front();
}

std::string swipe(float x1, float y1, float x2, float y2) {
    return "swipe " + fmt(x1) + " " + fmt(y1) + " " + fmt(x2) + " " + fmt(y2) + "\n";
}

TEST_F(Reader, FirstPageShowsBookNameChapterTitleAndAWellSetPage) {
    run("wait 0.3\n" + tapAt(places().shelfRow) + "wait 0.05\ndump loading.json\nwait 0.6\ndump page.json\n");
    // During the slide the page shows the loading picture and no lines yet.
    support::Dump loading = dump("loading.json");
    EXPECT_GE(loading.byFrame("default_006.png").size(), 1u);
    EXPECT_TRUE(lines(loading).empty());
    support::Dump d = dump("page.json");
    auto name = support::query(db(), "SELECT name FROM susbook WHERE bookID='" + book() + "'");
    auto title = support::query(bookDb(), "SELECT title FROM susdirectory WHERE sectionID=1");
    ASSERT_FALSE(name.empty());
    ASSERT_FALSE(title.empty());
    const Node* left = first(d.byName("BookChapter@TopOfLeft"));
    const Node* right = first(d.byName("BookChapter@TopOfRight"));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(support::Dump::str(*left, "text"), name[0]["name"]);
    EXPECT_EQ(support::Dump::str(*right, "text"), title[0]["title"]);
    EXPECT_FLOAT_EQ(box(*left)[1], box(*right)[1]) << "both on one top line";

    // Page 1 begins at the chapter's start, and the record says so.
    EXPECT_EQ(record()["readsection"], "1");
    EXPECT_EQ(record()["readchapter"], "1");
    EXPECT_EQ(pageStart(1, 1), std::make_pair(0, 0));

    // Even margins, no line past the text area, full lines set to its width, top line above it.
    const Node* area = textArea(d);
    ASSERT_TRUE(area);
    auto a = box(*area);
    EXPECT_NEAR(a[0], kW - (a[0] + a[2]), 1.0f) << "left and right margins";
    auto ls = lines(d);
    ASSERT_GT(ls.size(), 5u);
    int full = 0;
    for (const Node* line : ls) {
        auto b = box(*line);
        EXPECT_GE(b[0], a[0] - 0.5f);
        EXPECT_LE(b[0] + b[2], a[0] + a[2] + 0.5f) << support::Dump::str(*line, "text");
        EXPECT_GE(b[1], a[1] - 0.5f);
        EXPECT_LE(b[1] + b[3], a[1] + a[3] + 0.5f);
        if (b[0] + b[2] > a[0] + a[2] - 1.0f) ++full;
    }
    EXPECT_GT(full, 2) << "justified lines reach the right edge of the text area";
    EXPECT_GE(box(*left)[1], a[1] + a[3]) << "top line above the text";
    const Node* pageArea = textArea(d);
    EXPECT_TRUE(pageArea && support::Dump::str((*pageArea)["children"][0], "frame").empty()) << "loading picture gone";
}

TEST_F(Reader, TapsAndSwipesTurnAndTheRecordFollows) {
    // Neutral strip above the middle zone: x between 0.4 and 0.6 of the width, y above 3/4.
    const float sx = kW / 2 + 10, sy = kH * 0.8f;
    run(open() + "dump p1.json\n" +                                  //
        tapAt(kLeftZone) + "wait 0.5\ndump first.json\n" +           // nothing before page 1
        tapAt(kRightZone) + "wait 0.5\ndump p2.json\n" +             //
        tapAt(kLeftZone) + "wait 0.5\ndump back.json\n" +            //
        swipe(sx, sy, sx - 21, sy) + "wait 0.5\ndump s21.json\n" +   // forward
        swipe(sx, sy, sx - 20, sy) + "wait 0.5\ndump s20.json\n" +   // not a swipe
        swipe(kRightZone.first, kH / 2, kRightZone.first + 21, kH / 2) + "wait 0.5\ndump zone.json\n" +
        tapAt(kRightZone) + "wait 0.5\n" +
        // From the top band (outside the text area) in the right zone: a turn by the zone.
        swipe(kRightZone.first, kH - 5, kRightZone.first - 40, kH - 5) + "wait 0.5\ndump p3.json\n");
    std::string p1 = firstLine(dump("p1.json")), p2 = firstLine(dump("p2.json"));
    ASSERT_FALSE(p1.empty());
    ASSERT_NE(p1, p2);
    EXPECT_EQ(firstLine(dump("first.json")), p1);
    EXPECT_EQ(firstLine(dump("back.json")), p1);
    EXPECT_EQ(firstLine(dump("s21.json")), p2) << "a swipe of 21 to the left turns forward";
    EXPECT_EQ(firstLine(dump("s20.json")), p2) << "a swipe of exactly 20 does not turn";
    EXPECT_EQ(firstLine(dump("zone.json")), p1) << "a swipe to the right turns back, and the zone does not act";
    std::string p3 = firstLine(dump("p3.json"));
    EXPECT_NE(p3, p2);

    // Two forward turns from page 1 (the last one through the zone, the swipe not counting): page 3 of the first
    // chapter, or the second chapter's first page when the first has only two. The record holds that page and its
    // start.
    auto pages = support::query(bookDb(), "SELECT MAX(chapterID) AS n FROM suschapter_1");
    ASSERT_FALSE(pages.empty());
    bool crossed = pages[0]["n"] == "2";
    int section = crossed ? 2 : 1, page = crossed ? 1 : 3;
    auto title = support::query(bookDb(), "SELECT title FROM susdirectory WHERE sectionID=" + std::to_string(section));
    support::Dump third = dump("p3.json");
    const Node* right = first(third.byName("BookChapter@TopOfRight"));
    ASSERT_TRUE(right && !title.empty());
    EXPECT_EQ(support::Dump::str(*right, "text"), title[0]["title"]);
    support::Row r = record();
    EXPECT_EQ(r["readsection"], std::to_string(section));
    EXPECT_EQ(r["readchapter"], std::to_string(page));
    auto start = pageStart(section, page);
    EXPECT_EQ(r["paragraph"], std::to_string(start.first));
    EXPECT_EQ(r["couple"], std::to_string(start.second));
}

TEST_F(Reader, EndOfBookOpensThePromptAndBackClosesWhatIsOpen) {
    auto chapters = support::query(bookDb(), "SELECT MAX(sectionID) AS last FROM susdirectory");
    ASSERT_FALSE(chapters.empty());
    std::string last = chapters[0]["last"];
    // The last chapter, at a paragraph past its end: the reader locates its last page.
    exec("UPDATE susrecord SET readsection=" + last + ", readchapter=1, paragraph=100000, couple=0 WHERE bookID='" +
         book() + "'");
    run(open() + "dump last.json\n" + tapAt(kRightZone) + "wait 0.5\ndump prompt.json\n" +   //
        "key back\nwait 0.3\ndump closed.json\n" +                                           //
        "key menu\nwait 0.3\ndump menu.json\nkey back\nwait 0.3\ndump nomenu.json\n" +       //
        "key back\nwait 0.5\ndump shelf.json\n");
    auto title = support::query(bookDb(), "SELECT title FROM susdirectory WHERE sectionID=" + last);
    support::Dump lastPage = dump("last.json");
    const Node* right = first(lastPage.byName("BookChapter@TopOfRight"));
    ASSERT_TRUE(right && !title.empty());
    EXPECT_EQ(support::Dump::str(*right, "text"), title[0]["title"]);
    auto pages = support::query(bookDb(), "SELECT MAX(chapterID) AS n FROM suschapter_" + last);
    EXPECT_EQ(record()["readchapter"], pages[0]["n"]) << "the last page of the last chapter";

    EXPECT_EQ(dump("prompt.json").byName("BookChapter@PromptPop").size(), 1u);
    support::Dump closed = dump("closed.json");
    EXPECT_EQ(closed.byName("BookChapter@PromptPop").size(), 0u);
    EXPECT_EQ(closed.byName("BookChapter@TopOfLeft").size(), 1u) << "still reading";
    EXPECT_EQ(dump("menu.json").byName("BookChapter@ThemePop").size(), 1u);
    support::Dump nomenu = dump("nomenu.json");
    EXPECT_EQ(nomenu.byName("BookChapter@ThemePop").size(), 0u);
    EXPECT_EQ(nomenu.byName("BookChapter@TopOfLeft").size(), 1u);
    support::Dump shelf = dump("shelf.json");
    EXPECT_EQ(shelf.byName("BookChapter@TopOfLeft").size(), 0u);
    EXPECT_GE(shelf.byName("BookSelf@BookSelf").size(), 1u) << "Back with nothing open leaves for the shelf";
}

TEST_F(Reader, FlipModePicksTheTransition) {
    ASSERT_EQ(places().flips.size(), 4u);
    // Each mode chosen in the flip panel, then one forward turn caught during its 0.18 s.
    std::string script = open();
    for (int mode : {3, 2, 1, 4}) {
        script += tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(1)) + "wait 0.3\n" + tapAt(places().flips[mode - 1]) +
                  "wait 0.3\n" + tapAt(kClosingArea) + "wait 0.3\n" + tapAt(kRightZone) + "wait 0.05\ndump mode" +
                  std::to_string(mode) + ".json\nwait 0.5\n" + tapAt(kLeftZone) + "wait 0.05\ndump back" +
                  std::to_string(mode) + ".json\nwait 0.5\n";
    }
    run(script);
    const std::map<int, std::string> expected{
        {1, "TransitionSlideInR"}, {2, "TransitionMoveInR"}, {3, "TransitionCrossFade"}, {4, "Scene"}};
    for (auto& [mode, cls] : expected) {
        support::Dump d = dump("mode" + std::to_string(mode) + ".json");
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(support::Dump::str(d.root()["scene"], "class"), cls) << "mode " << mode;
    }
    const std::map<int, std::string> backward{
        {1, "TransitionSlideInL"}, {2, "TransitionMoveInL"}, {3, "TransitionCrossFade"}, {4, "Scene"}};
    for (auto& [mode, cls] : backward) {
        support::Dump d = dump("back" + std::to_string(mode) + ".json");
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(support::Dump::str(d.root()["scene"], "class"), cls) << "mode " << mode << " backward";
    }
    auto chosen = support::query(db(), "SELECT ID FROM susflip WHERE flipmodel=1");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["ID"], "4");
}

// A flip mode the table does not know (or none chosen) still turns the page, without a
// transition, and the record follows the page shown.
TEST_F(Reader, AnUnknownFlipModeTurnsWithoutATransition) {
    for (const char* sql : {"UPDATE susflip SET flipmodel = 0; UPDATE susflip SET ID = 9, flipmodel = 1 WHERE ID = 1",
                            "UPDATE susflip SET flipmodel = 0"}) {
        SCOPED_TRACE(sql);
        exec("UPDATE susrecord SET readsection = 1, readchapter = 1, paragraph = 0, couple = 0");
        exec(sql);
        run(open() + "dump p1.json\n" + tapAt(kRightZone) + "wait 0.05\ndump turning.json\nwait 0.5\ndump p2.json\n");
        ASSERT_FALSE(firstLine(dump("p1.json")).empty());
        EXPECT_EQ(support::Dump::str(dump("turning.json").root()["scene"], "class"), "Scene");
        EXPECT_NE(firstLine(dump("p2.json")), firstLine(dump("p1.json")));
        EXPECT_EQ(record()["readchapter"], "2");
    }
}

// Without any background row the page is dark text on a light page, never black on black.
TEST_F(Reader, NoBackgroundRowGivesDarkTextOnALightPage) {
    // Neither database holds one, so the start has none to seed either.
    exec("DELETE FROM susback");
    ASSERT_TRUE(support::exec(support::packageDir(data()) / "FolivraBook.db", "DELETE FROM susback"));
    run(open() + "dump page.json\n");
    support::Dump page = dump("page.json");
    auto texts = lines(page);
    ASSERT_FALSE(texts.empty());
    for (const Node* line : texts) EXPECT_EQ(colour(*line), (std::vector<int>{35, 35, 35}));
    const Node* background = first(page.byName("BookChapter@ChapterPop"));
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(background->HasMember("children") && !(*background)["children"].Empty());
    const Node& fill = (*background)["children"][0];
    EXPECT_EQ(support::Dump::str(fill, "class"), "LayerColor");
    EXPECT_EQ(colour(fill), (std::vector<int>{244, 242, 238}));
    EXPECT_EQ(box(fill), (std::vector<float>{0, 0, kW, kH}));
}

}   // namespace
}   // namespace reader_e2e
