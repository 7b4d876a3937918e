// The page content and the reading place across layout changes: after the window changes size,
// and after quick font steps whose refresh was dropped, the pages of a chapter show each of its
// characters exactly once, in order; a reopening, the catalog's and the typeface screen's return
// and a font change keep the first character that was on screen.
#include <fstream>

#include "tests/e2e_reader/ReaderFixture.h"

namespace reader_e2e {
namespace {

std::string withoutSpaces(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// What a dumped page shows, as one string of characters.
std::string pageText(const support::Dump& d) {
    std::string out;
    for (const auto& line : lineTexts(d)) out += withoutSpaces(line);
    return out;
}

class Place : public Reader {
protected:
    // The chapter's characters as its pages must show them: the file without ASCII whitespace.
    std::string chapterText(int section) const {
        auto rows =
            support::query(bookDb(), "SELECT path FROM susdirectory WHERE sectionID=" + std::to_string(section));
        if (rows.empty()) return "";
        std::string out;
        for (char c : support::readFile(support::packageDir(data()) / book() / rows[0]["path"].substr(1)))
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
        return out;
    }
    std::string title(int section) const {
        auto rows =
            support::query(bookDb(), "SELECT title FROM susdirectory WHERE sectionID=" + std::to_string(section));
        return rows.empty() ? "" : rows[0]["title"];
    }
    // Opens the first shelf book in a window `height` high (the shelf's rows hang from the top).
    static std::string openAt(float height) {
        auto [x, y] = places_.shelfRow;
        return "wait 0.3\n" + tapAt({x, y - (kH - height)}) + "wait 0.6\n";
    }
    // A dump of every page on the way forward.
    static std::string walk(int turns) {
        std::string s;
        for (int i = 0; i < turns; ++i)
            s += "dump walk" + std::to_string(i) + ".json\n" + tapAt(kRightZone) + "wait 0.4\n";
        return s;
    }
    // The reading record back at the first page of the book.
    void fromTheStart() {
        exec("UPDATE susrecord SET readsection=1, readchapter=1, paragraph=0, couple=0, charoffset=0");
    }
    // The pages of section 1 that the walk dumped, in order; every page must be of one font size.
    std::vector<std::string> walkedPages(int turns, float fontSize = 0) {
        std::vector<std::string> pages;
        for (int i = 0; i < turns; ++i) {
            support::Dump d = dump("walk" + std::to_string(i) + ".json");
            const Node* right = first(d.byName("BookChapter@TopOfRight"));
            if (!right || support::Dump::str(*right, "text") != title(1)) break;
            for (const Node* line : lines(d))
                if (fontSize > 0) EXPECT_FLOAT_EQ((*line)["fontSize"].GetFloat(), fontSize) << "page " << i + 1;
            pages.push_back(pageText(d));
        }
        return pages;
    }
    // Checks that the pages hold the chapter's characters once each, in order.
    void expectEveryCharacterOnce(const std::vector<std::string>& pages, const std::string& chapter) {
        ASSERT_GT(pages.size(), 3u);
        std::string shown;
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i], chapter.substr(shown.size(), pages[i].size())) << "page " << i + 1
                                                                               << " goes on where "
                                                                                  "the page before ended";
            shown += pages[i];
        }
        EXPECT_EQ(shown.size(), chapter.size()) << "nothing lost at the chapter's end";
    }
    // Where the page's text begins in the chapter (it must occur there once).
    static size_t where(const std::string& chapter, const std::string& page) {
        size_t at = chapter.find(page);
        EXPECT_NE(at, std::string::npos) << page;
        if (at != std::string::npos) EXPECT_EQ(chapter.find(page, at + 1), std::string::npos) << "not unique: " << page;
        return at;
    }
    // The page shown holds the character at `first` of the chapter.
    static void expectHolds(const std::string& chapter, const std::string& page, size_t first, const char* what) {
        size_t at = where(chapter, page);
        EXPECT_LE(at, first) << what;
        EXPECT_GT(at + page.size(), first) << what;
    }
    // The text of the book's first chapters, one paragraph a line as in their files.
    std::string firstChapters(int count) const {
        std::string text;
        for (int section = 1; section <= count; ++section) {
            auto rows =
                support::query(bookDb(), "SELECT path FROM susdirectory WHERE sectionID=" + std::to_string(section));
            if (!rows.empty())
                text += support::readFile(support::packageDir(data()) / book() / rows[0]["path"].substr(1)) + "\n";
        }
        return text;
    }
    // Gives the first chapter a new text and forgets its layout.
    void rewriteFirstChapter(const std::string& text) {
        auto rows = support::query(bookDb(), "SELECT path FROM susdirectory WHERE sectionID=1");
        ASSERT_FALSE(rows.empty());
        std::ofstream(support::packageDir(data()) / book() / rows[0]["path"].substr(1), std::ios::trunc) << text;
        execBook("DELETE FROM sussection");
    }
    // A first chapter of several pages: the first three chapters' paragraphs.
    void longChapter() { rewriteFirstChapter(firstChapters(3)); }
    // A first chapter whose first paragraph runs over several pages, then two short ones.
    void longFirstParagraph() {
        std::string whole;
        for (char c : firstChapters(2))
            if (c != '\n' && c != '\r') whole += c;
        rewriteFirstChapter(whole + "\n子曰：“巧言令色，鲜矣仁！”\n曾子曰：“慎终追远，民德归厚矣。”\n");
    }
    static constexpr int kTurns = 24;
};

TEST_F(Place, AfterTheWindowChangesSizeEveryCharacterIsShownOnce) {
    longChapter();
    const std::string chapter = chapterText(1);
    std::vector<std::pair<std::string, float>> sizes = {{"720x1280", 1280}, {"720x1000", 1000}, {"720x1280", 1280}};
    std::vector<std::string> heights;
    for (const auto& [size, height] : sizes) {
        SCOPED_TRACE(size);
        fromTheStart();
        run(openAt(height) + walk(kTurns), size);
        expectEveryCharacterOnce(walkedPages(kTurns), chapter);
        auto key = support::query(bookDb(), "SELECT heightmodel FROM sussection WHERE sectionID=1");
        ASSERT_EQ(key.size(), 1u);
        heights.push_back(key[0]["heightmodel"]);
    }
    EXPECT_NE(heights[0], heights[1]) << "the text area is part of the key";
    EXPECT_EQ(heights[0], heights[2]);
}

TEST_F(Place, AfterTheWindowChangesSizeTheFirstCharacterStaysOnScreen) {
    longChapter();
    const std::string chapter = chapterText(1);
    run(open() + tapAt(kRightZone) + "wait 0.5\n" + tapAt(kRightZone) + "wait 0.5\ndump before.json\n");
    std::string before = pageText(dump("before.json"));
    size_t first = where(chapter, before);
    ASSERT_GT(first, 0u);
    run(openAt(1000) + "dump smaller.json\n" + tapAt(kRightZone) + "wait 0.5\ndump next.json\n", "720x1000");
    expectHolds(chapter, pageText(dump("smaller.json")), first, "reopened in a smaller window");
    size_t next = where(chapter, pageText(dump("next.json")));
    run(open() + "dump larger.json\n");
    expectHolds(chapter, pageText(dump("larger.json")), next, "reopened in the larger window again");
}

// Eight A+ taps 0.1 s apart and a tap on the page right after: the refresh is dropped, yet the
// page and every page after it are set in the new size from starts of that size.
TEST_F(Place, QuickFontStepsThenTurnsShowEveryCharacterOnce) {
    longChapter();
    const std::string chapter = chapterText(1);
    std::string script = open() + tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(4)) + "wait 0.3\n";
    for (int i = 0; i < 8; ++i) script += tapAt(places().fontPlus) + "wait 0.1\n";
    script += tapAt(kClosingArea) + "wait 0.05\ndump closed.json\nwait 0.5\n";
    run(script + walk(kTurns));
    EXPECT_EQ(support::query(db(), "SELECT fontmodel FROM susstaff")[0]["fontmodel"], "8.0");
    support::Dump closed = dump("closed.json");
    ASSERT_FALSE(lines(closed).empty());
    EXPECT_FLOAT_EQ((*lines(closed)[0])["fontSize"].GetFloat(), 33) << "the page shown follows the new size";
    EXPECT_EQ(chapter.find(pageText(closed)), 0u) << "still the first page";
    expectEveryCharacterOnce(walkedPages(kTurns, 33), chapter);

    // A format chosen and the page tapped within 0.05 s: the same.
    ASSERT_GE(places().formats.size(), 1u);
    fromTheStart();
    run(open() + tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(4)) + "wait 0.3\n" + tapAt(places().formats[0]) +
        "wait 0.03\n" + tapAt(kClosingArea) + "wait 0.5\n" + walk(kTurns));
    auto key = support::query(bookDb(), "SELECT formatmodel FROM sussection WHERE sectionID=1");
    ASSERT_EQ(key.size(), 1u);
    EXPECT_EQ(key[0]["formatmodel"], "1");
    expectEveryCharacterOnce(walkedPages(kTurns, 33), chapter);
}

// A chapter of characters of every UTF-8 length: every one of them is on its page once, whole,
// and no line starts with a closing mark.
TEST_F(Place, CharactersOfEveryLengthAreShownWholeAndOnce) {
    std::string text;
    const char* const pieces[] = {"列夫·托尔斯泰说：“……”", "他在日记里写下——Crème brûlée、café与𠀀𠀁𠀂。",
                                  "😀👍🏽“好！”·《战争与和平》", "e\u0301té·“Ça va?”"};
    for (int i = 0; i < 60; ++i) text += std::string(pieces[i % 4]) + pieces[(i + 1) % 4] + "\n";
    rewriteFirstChapter(text);
    const std::string chapter = chapterText(1);
    run(open() + walk(kTurns));
    std::vector<std::string> pages = walkedPages(kTurns);
    expectEveryCharacterOnce(pages, chapter);
    for (int i = 0; i < int(pages.size()); ++i) {
        for (const std::string& line : lineTexts(dump("walk" + std::to_string(i) + ".json")))
            for (const char* closing : {"，", "。", "、", "：", "！", "”", "…", "—", "·", "》"})
                EXPECT_NE(line.rfind(closing, 0), 0u) << "page " << i + 1 << ": " << line;
    }
}

TEST_F(Place, InsideALongParagraphTheReaderComesBackToThePageItLeft) {
    longFirstParagraph();
    const std::string readPanel = tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(4)) + "wait 0.3\n";
    run(open() + tapAt(kRightZone) + "wait 0.5\ndump p2.json\n" +   //
        "key back\nwait 0.5\n" + open() + "dump shelf.json\n" +     // from the shelf
        tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(0)) + "wait 0.6\nkey back\nwait 0.6\ndump catalog.json\n" +
        readPanel + tapAt(places().typeface) + "wait 0.6\nkey back\nwait 0.6\ndump typeface.json\n");
    auto pages = support::query(bookDb(), "SELECT chapterID FROM suschapter_1 WHERE paragraph=0");
    ASSERT_GE(pages.size(), 3u) << "the first paragraph spans at least three pages";
    std::string p2 = pageText(dump("p2.json"));
    ASSERT_FALSE(p2.empty());
    EXPECT_EQ(pageText(dump("shelf.json")), p2) << "reopened from the shelf";
    EXPECT_EQ(pageText(dump("catalog.json")), p2) << "back from the catalog";
    EXPECT_EQ(pageText(dump("typeface.json")), p2) << "back from the typeface screen";
    EXPECT_EQ(record()["readchapter"], "2");
    run(open() + "dump again.json\n");
    EXPECT_EQ(pageText(dump("again.json")), p2) << "in a new run of the program";
}

TEST_F(Place, AFontChangeKeepsTheFirstCharacterOnScreen) {
    longFirstParagraph();
    const std::string chapter = chapterText(1);
    const std::string readPanel = tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(4)) + "wait 0.3\n";
    std::string script =
        open() + tapAt(kRightZone) + "wait 0.5\n" + tapAt(kRightZone) + "wait 0.5\ndump before.json\n" + readPanel;
    for (int i = 0; i < 3; ++i) script += tapAt(places().fontPlus) + "wait 0.3\n";
    script += "dump larger.json\n";
    for (int i = 0; i < 6; ++i) script += tapAt(places().fontMinus) + "wait 0.3\n";
    script += "dump smaller.json\n" + tapAt(places().kinsoku) + "wait 0.3\ndump plain.json\n";
    run(script);
    // Every step keeps the character that was first on screen before the first one.
    size_t first = where(chapter, pageText(dump("before.json")));
    ASSERT_GT(first, 0u);
    expectHolds(chapter, pageText(dump("larger.json")), first, "three steps larger");
    expectHolds(chapter, pageText(dump("smaller.json")), first, "six steps smaller");
    expectHolds(chapter, pageText(dump("plain.json")), first, "the punctuation rule switched off");
    EXPECT_EQ(support::query(db(), "SELECT kinsoku FROM susstaff")[0]["kinsoku"], "0");
    // The switch says what it is set to.
    auto switchText = [](const support::Dump& d) {
        const Node* sw = reader_e2e::first(d.byName("ReadPop@Kinsoku"));
        if (sw && sw->HasMember("children"))
            for (auto& child : (*sw)["children"].GetArray())
                if (child.HasMember("text")) return support::Dump::str(child, "text");
        return std::string();
    };
    EXPECT_EQ(switchText(dump("smaller.json")), "开");
    EXPECT_EQ(switchText(dump("plain.json")), "关");
    auto key = support::query(bookDb(), "SELECT fontmodel, kinsoku FROM sussection WHERE sectionID=1");
    ASSERT_EQ(key.size(), 1u);
    EXPECT_EQ(key[0]["fontmodel"], "22");
    EXPECT_EQ(key[0]["kinsoku"], "0");
}

}   // namespace
}   // namespace reader_e2e
