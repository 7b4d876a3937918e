// The reading page on the desktop: the turn keys and the wheel turn as the zones do (the
// record checked after each), a held key turns once a repeat and never twice at once, the
// menu, font and night keys act as the menu's own buttons, the window's title names the
// book, and Ctrl+F opens the store search.
#include "tests/e2e_reader/ReaderFixture.h"

namespace reader_e2e {
namespace {

class Keys : public Reader {
protected:
    // (section, page) in reading order from the first page: chapter 1's pages, then chapter 2's.
    std::pair<int, int> turnsFromStart(int turns) const {
        int pages = std::stoi(support::query(bookDb(), "SELECT MAX(chapterID) AS n FROM suschapter_1")[0]["n"]);
        return turns < pages ? std::make_pair(1, 1 + turns) : std::make_pair(2, 1 + turns - pages);
    }
    void at(std::pair<int, int> place) {
        auto start = pageStart(place.first, place.second);
        exec("UPDATE susrecord SET readsection=" + std::to_string(place.first) +
             ", readchapter=" + std::to_string(place.second) + ", paragraph=" + std::to_string(start.first) +
             ", couple=" + std::to_string(start.second) + " WHERE bookID='" + book() + "'");
    }
    void flipMode(int mode) { exec("UPDATE susflip SET flipmodel = (ID = " + std::to_string(mode) + ")"); }
    // The record names `place` and its cached start.
    void expectRecord(std::pair<int, int> place) {
        support::Row r = record();
        EXPECT_EQ(r["readsection"], std::to_string(place.first));
        EXPECT_EQ(r["readchapter"], std::to_string(place.second));
        auto start = pageStart(place.first, place.second);
        EXPECT_EQ(r["paragraph"], std::to_string(start.first));
        EXPECT_EQ(r["couple"], std::to_string(start.second));
    }
    std::string staff(const char* column) {
        return support::query(db(), std::string("SELECT ") + column + " FROM susstaff")[0][column];
    }
};

TEST_F(Keys, TurnKeysAndTheWheelTurnOnePageAsTheZonesDo) {
    ASSERT_GE(std::stoi(support::query(bookDb(), "SELECT MAX(chapterID) AS n FROM suschapter_1")[0]["n"]), 2);
    struct Case {
        const char* input;
        int turns;   // from the second page
    };
    const Case cases[] = {
        {"key right", 1},
        {"key pagedown", 1},
        {"key space", 1},
        {"key j", 1},
        {"wheel 0 -1 360 640", 1},   // a notch towards the user
        {"key left", -1},
        {"key pageup", -1},
        {"key shift+space", -1},
        {"key k", -1},
        {"wheel 0 1 100 200", -1},                      // away from the user, anywhere on the page
        {"key up\nkey ctrl+j\nwheel 1 0 360 640", 0},   // no list to scroll; Ctrl+J and a sideways wheel are nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        at(turnsFromStart(1));
        run(open() + c.input + "\nwait 0.5\n");
        expectRecord(turnsFromStart(1 + c.turns));
    }
    // At the first page a backward key does nothing; at the last page a forward key opens the prompt.
    at({1, 1});
    run(open() + "key left\nwait 0.5\n");
    expectRecord({1, 1});
    std::string last = support::query(bookDb(), "SELECT MAX(sectionID) AS n FROM susdirectory")[0]["n"];
    exec("UPDATE susrecord SET readsection=" + last + ", readchapter=1, paragraph=100000, couple=0");
    run(open() + "key right\nwait 0.5\ndump prompt.json\nkey space 3\nwait 0.5\ndump still.json\n");
    EXPECT_EQ(dump("prompt.json").byName("BookChapter@PromptPop").size(), 1u);
    EXPECT_EQ(dump("still.json").byName("BookChapter@PromptPop").size(), 1u);
    EXPECT_EQ(record()["readsection"], last);
}

TEST_F(Keys, AHeldKeyTurnsOncePerRepeatAndNeverTwiceAtOnce) {
    struct Case {
        int flip;
        const char* input;
        int turns;
    };
    const Case cases[] = {
        // Sliding (0.18 s = 11 frames): five repeats a frame apart all fall into the slide.
        {1, "key right 5", 1},
        {1, "wheel 0 -1 360 640\nwheel 0 -1 360 640\nwheel 0 -1 360 640", 1},
        // No transition: every repeat meets the page it turned to.
        {4, "key right 2", 3},
        {4, "wheel 0 -1 360 640\nwheel 0 -1 360 640\nwheel 0 -1 360 640", 3},
        {4, "wheel 0 -3 360 640", 1},   // one turn of three notches is one event: one page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        flipMode(c.flip);
        at({1, 1});
        run(open() + c.input + "\nwait 0.5\n");
        expectRecord(turnsFromStart(c.turns));
    }
}

TEST_F(Keys, MenuKeysOpenAndCloseTheMenuAndNoPageTurnsUnderIt) {
    run(open() +
        "key m\nwait 0.3\ndump open.json\nkey right\nwheel 0 -1 360 640\nwait 0.3\ndump still.json\n"
        "key enter\nwait 0.3\ndump closed.json\nkey enter\nwait 0.3\ndump again.json\nkey m\nwait 0.3\ndump "
        "shut.json\n");
    EXPECT_EQ(dump("open.json").byName("BookChapter@ThemePop").size(), 1u);
    EXPECT_EQ(dump("still.json").byName("BookChapter@ThemePop").size(), 1u);
    expectRecord({1, 1});
    EXPECT_EQ(dump("closed.json").byName("BookChapter@ThemePop").size(), 0u);
    EXPECT_TRUE(dump("closed.json").flag("banner")) << "closed as by its closing area";
    EXPECT_EQ(dump("again.json").byName("BookChapter@ThemePop").size(), 1u);
    EXPECT_EQ(dump("shut.json").byName("BookChapter@ThemePop").size(), 0u);
}

TEST_F(Keys, FontAndNightKeysAreTheMenusButtons) {
    run(open() + "dump before.json\nkey ctrl+=\ndump larger.json\nkey ctrl+-\nkey ctrl+-\ndump smaller.json\n");
    auto size = [&](const char* file) {
        auto scene = dump(file);
        auto ls = lines(scene);
        return ls.empty() ? 0.0f : (*ls[0])["fontSize"].GetFloat();
    };
    float base = size("before.json");
    ASSERT_GT(base, 0);
    EXPECT_FLOAT_EQ(size("larger.json"), base + 1) << "laid out again at once";
    EXPECT_FLOAT_EQ(size("smaller.json"), base - 1);
    EXPECT_EQ(staff("fontmodel"), "-1.0");

    // The limits of the phone class, with the panel's toasts.
    exec("UPDATE susstaff SET fontmodel=47");
    run(open() + "key ctrl+=\nwait 0.25\ndump max.json\n");
    auto toasts = dump("max.json").toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "已到达最大字号"), toasts.end());
    EXPECT_EQ(staff("fontmodel"), "47.0");
    exec("UPDATE susstaff SET fontmodel=-8");
    run(open() + "key ctrl+-\nwait 0.25\ndump min.json\n");
    toasts = dump("min.json").toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "已到达最小字号"), toasts.end());
    EXPECT_EQ(staff("fontmodel"), "-8.0");

    // With the reading-settings panel open its size display follows.
    exec("UPDATE susstaff SET fontmodel=0");
    run(open() + tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(4)) + "wait 0.3\nkey ctrl+=\nwait 0.3\ndump panel.json\n");
    support::Dump panel = dump("panel.json");
    const Node* display = first(panel.byName("ReadPop@Font"));
    ASSERT_TRUE(display && (*display)["children"].Size() == 1);
    EXPECT_EQ(support::Dump::str((*display)["children"][0], "text"), std::to_string(int(base) + 1));
    EXPECT_EQ(staff("fontmodel"), "1.0");

    // Ctrl+D: night and back; with the menu open its day/night item follows.
    run(open() + "key ctrl+d\nwait 0.2\ndump night.json\nkey m\nwait 0.3\nkey ctrl+d\nwait 0.2\ndump day.json\n");
    EXPECT_EQ(staff("nightmodel"), "0");
    auto lineColour = [&](const char* file) {
        auto scene = dump(file);
        auto ls = lines(scene);
        return ls.empty() ? std::vector<int>{} : colour(*ls[0]);
    };
    EXPECT_NE(lineColour("night.json"), lineColour("before.json")) << "recoloured for the night";
    support::Dump day = dump("day.json");
    EXPECT_EQ(lineColour("day.json"), lineColour("before.json"));
    EXPECT_EQ(day.byFrame("install_014.png").size(), 1u) << "the menu now offers the night";
    EXPECT_EQ(day.byName("BookChapter@ThemePop").size(), 1u);

    // A window of another shape shows bars in the page's colour: light by day, dark by night.
    auto luma = [&](const char* file) {
        support::Dump d = dump(file);
        const auto& c = d.root()["letterbox"];
        return (299 * c[0].GetInt() + 587 * c[1].GetInt() + 114 * c[2].GetInt()) / 1000;
    };
    EXPECT_GT(luma("before.json"), 170);
    EXPECT_LT(luma("night.json"), 70);
    EXPECT_GT(luma("day.json"), 170);
}

TEST_F(Keys, TheWindowTitleNamesTheBookWhileReadingAndCtrlFOpensTheSearch) {
    run("wait 0.3\ndump shelf.json\n" + tapAt(places().shelfRow) +
        "wait 0.6\ndump reading.json\nkey right\n"
        "wait 0.5\ndump turned.json\nkey ctrl+f\nwait 0.5\ndump search.json\nkey ctrl+f\ndump again.json\n"
        "key back\nwait 0.5\nkey ctrl+f\nwait 0.5\ndump fromShelf.json\n");
    std::string name = support::query(db(), "SELECT name FROM susbook WHERE bookID='" + book() + "'")[0]["name"];
    support::Dump shelf = dump("shelf.json");
    EXPECT_EQ(support::Dump::str(shelf.root(), "title"), "Folivra");
    const auto& bars = shelf.root()["letterbox"];
    EXPECT_EQ((std::vector<int>{bars[0].GetInt(), bars[1].GetInt(), bars[2].GetInt()}),
              (std::vector<int>{244, 244, 244}))
        << "the screens' background colour";
    EXPECT_EQ(support::Dump::str(dump("reading.json").root(), "title"), name + " \u2013 Folivra");
    EXPECT_EQ(support::Dump::str(dump("turned.json").root(), "title"), name + " \u2013 Folivra");
    support::Dump search = dump("search.json");
    EXPECT_EQ(byClass(search, "BookSearch").size(), 1u);
    EXPECT_EQ(support::Dump::str(search.root(), "title"), "Folivra");
    EXPECT_FALSE(search.flag("banner")) << "the reading page's banner went with it";
    support::Dump again = dump("again.json");
    EXPECT_EQ(support::Dump::str(again.root()["scene"], "class"), "Scene") << "on the search screen it stays";
    EXPECT_EQ(byClass(dump("fromShelf.json"), "BookSearch").size(), 1u);
}

}   // namespace
}   // namespace reader_e2e
