// Pagination and page content: the page starts of the worked examples, the rows written to the
// book's page table, and page content reproducing exactly the lines of each page.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/BookProtocol.h"
#include "engine/Paginator.h"
#include "engine2d/Utf8.h"
#include "storage/SQLChapter.h"

using enginetest::kFont;
using enginetest::ordinary;
using Paragraphs = std::vector<std::string>;

namespace {

// K 10 and TW 100 without indent: nine ordinary characters a line.
PageStyle style(float LH, float PS, float TH) { return PageStyle{kFont, 25, 10, LH, PS, 100, TH, false}; }
// Length is a multiple of nine so that every line is full: a tenth character would bring the width
// to TW itself and goes to the next line. Page heights can then be worked out in whole lines.
std::string linesOf(int n) { return ordinary(9 * n); }

std::vector<std::string> recordLines(const e2d::VariantList& records) {
    std::vector<std::string> lines;
    for (const auto& r : records) lines.push_back(r.asMap().at("chapter").asString());
    return lines;
}

// The flag is true for a line that begins its paragraph and false for one that continues it, also
// when the paragraph began on an earlier page.
std::vector<bool> recordSegments(const e2d::VariantList& records) {
    std::vector<bool> segments;
    for (const auto& r : records) segments.push_back(r.asMap().at("segment").asBool());
    return segments;
}

}   // namespace

TEST(Pagination, WorkedExamples) {
    struct Case {
        const char* name;
        Paragraphs paragraphs;
        PageStyle style;
        std::vector<PageStart> pages;
    };
    // A page start reads: page number from 1, paragraph and line from 0, whether that line begins
    // its paragraph, and the number of paragraphs that end on the page. The second example adds up
    // as 30, 60, +15, 105 > 100, so page 1 counts one ended paragraph although the next one starts
    // on page 2.
    const std::vector<Case> cases = {
        {"five lines, TH 100, LH 30", {linesOf(5)}, style(30, 0, 100), {{1, 0, 0, true, 0}, {2, 0, 3, false, 1}}},
        {"two paragraphs of two lines, PS 15",
         {linesOf(2), linesOf(2)},
         style(30, 15, 100),
         {{1, 0, 0, true, 1}, {2, 1, 0, true, 1}}},
        {"a height that reaches TH exactly stays", {linesOf(3)}, style(30, 0, 90), {{1, 0, 0, true, 1}}},
        {"just below TH breaks", {linesOf(3)}, style(30, 0, 89.5f), {{1, 0, 0, true, 0}, {2, 0, 2, false, 1}}},
        {"spacing before a page's first line is not carried",
         {linesOf(1), linesOf(1), linesOf(3)},
         style(30, 20, 100),
         // 30, +20, 80, +20, 130 > 100: page 2 from paragraph 2 line 0 at 30, 60, 90.
         {{1, 0, 0, true, 2}, {2, 2, 0, true, 1}}},
        {"one paragraph over three pages",
         {linesOf(7)},
         style(30, 0, 60),
         {{1, 0, 0, true, 0}, {2, 0, 2, false, 0}, {3, 0, 4, false, 0}, {4, 0, 6, false, 1}}},
    };
    // Whole vectors are compared, so a surplus page fails too. In the spacing example page 2
    // reaches 90, and the 20 after its last line passes TH without opening a third page.
    for (const auto& c : cases) EXPECT_EQ(Paginator::pageStarts(c.paragraphs, c.style), c.pages) << c.name;
}

TEST(Pagination, PageContentOfWorkedExamples) {
    Paragraphs five = {linesOf(5)};
    auto page2 = Paginator::pageContent(five, style(30, 0, 100), 2, 0, 3);
    EXPECT_EQ(recordLines(page2), (std::vector<std::string>{ordinary(45).substr(81, 27), ordinary(45).substr(108)}));
    EXPECT_EQ(recordSegments(page2), (std::vector<bool>{false, false}));

    Paragraphs two = {linesOf(2), linesOf(2)};
    // Content has to stop where pagination broke the page. A third line would end at 30 + 30 + 15
    // + 30 = 105 > 100, so only the first paragraph's two lines are returned.
    auto page1 = Paginator::pageContent(two, style(30, 15, 100), 1, 0, 0);
    EXPECT_EQ(recordSegments(page1), (std::vector<bool>{true, false}));
    auto second = Paginator::pageContent(two, style(30, 15, 100), 2, 1, 0);
    EXPECT_EQ(recordSegments(second), (std::vector<bool>{true, false}));

    EXPECT_TRUE(Paginator::pageContent({}, style(30, 0, 100), 1, 0, 0).empty());
    EXPECT_TRUE(Paginator::pageContent(five, style(30, 0, 100), 1, 3, 0).empty()) << "start beyond the text";
}

// Every page, drawn from the start pagination gave it, holds exactly the next lines of the
// chapter: all lines of all paragraphs appear once, in order.
TEST(Pagination, PagesTogetherHoldEveryLineOnce) {
    Paragraphs paragraphs;
    const std::string pieces[] = {
        "子曰：“学而时习之，不亦说乎？”", "有朋自远方来", "（ABC 123）", "《论语》第１章", "——", "人不知而不愠"};
    for (int i = 0; i < 60; ++i) {
        std::string p;
        // Gives 1 to 11 pieces a paragraph, beginning with a different piece each time, so that
        // line and page breaks fall at many different places in the punctuation. For i = 3, 21 %
        // 11 = 10 gives eleven pieces from the fourth one on.
        for (int k = 0; k <= (i * 7) % 11; ++k) p += pieces[(i + k) % 6];
        paragraphs.push_back(p);
    }
    for (bool indent : {false, true}) {
        for (float PS : {0.0f, 12.5f}) {
            for (bool kinsoku : {false, true}) {
                // Without paragraph spacing ten lines fill a page: 10 × 37.5 = 375, and an
                // eleventh would reach 412.5 > 400.
                PageStyle s{kFont, 25, 25, 37.5f, PS, 330, 400, indent, kinsoku};
                // The expected lines come from the line breaker alone, with no pages involved, so
                // a line lost or repeated at a page boundary makes the two lists differ.
                std::vector<std::string> expected;
                for (const auto& p : paragraphs)
                    for (auto& line : BookProtocol::FileUtils_BookOfParagraph(p, kFont, 25, 25, 330, indent, kinsoku))
                        expected.push_back(line);
                std::vector<std::string> walked;
                auto pages = Paginator::pageStarts(paragraphs, s);
                // Guards against a vacuous pass: with a single page no boundary would be tested.
                ASSERT_GT(pages.size(), 5u);
                for (const auto& page : pages) {
                    auto records = Paginator::pageContent(paragraphs, s, page.chapterID, page.paragraph, page.couple);
                    // Must stop the test here, since the next check takes the first record.
                    ASSERT_FALSE(records.empty()) << "page " << page.chapterID;
                    EXPECT_EQ(records.front().asMap().at("segment").asBool(), page.segment);
                    for (auto& line : recordLines(records)) walked.push_back(line);
                }
                EXPECT_EQ(walked, expected) << "indent " << indent << " PS " << PS << " rule " << kinsoku;
            }
        }
    }
}

// A place as a character survives a new layout: the line that holds the first character of a
// line in one style is found in another, and the character offset of a line is where it begins.
TEST(Pagination, PlaceAsACharacter) {
    const std::string paragraph = "子曰：“学而时习之，不亦说乎？有朋自远方来，不亦乐乎？人不知而不愠，不亦君子乎？”";
    // The two styles differ in width, indent and punctuation rule, so a line start in one can fall
    // in the middle of a line in the other.
    const PageStyle narrow{kFont, 25, 25, 40, 10, 250, 130, true, true};
    const PageStyle wide{kFont, 25, 25, 40, 10, 400, 130, false, false};
    for (int which = 0; which < 2; ++which) {
        const PageStyle& from = which == 0 ? narrow : wide;
        const PageStyle& to = which == 0 ? wide : narrow;
        std::vector<std::string> lines =
            BookProtocol::FileUtils_BookOfParagraph(paragraph, kFont, 25, 25, from.TW, from.indent, from.kinsoku);
        ASSERT_GT(lines.size(), 2u);
        // Number of characters, not bytes, in the lines before line j; this is the offset at which
        // line j should begin.
        int before = 0;
        for (int j = 0; j < int(lines.size()); ++j) {
            EXPECT_EQ(Paginator::characterOfLine(paragraph, from, j), before) << "line " << j;
            EXPECT_EQ(Paginator::lineOfCharacter(paragraph, from, before), j);
            if (before > 0) EXPECT_EQ(Paginator::lineOfCharacter(paragraph, from, before - 1), j - 1);
            // The same character in the other style: the line found there holds it.
            int there = Paginator::lineOfCharacter(paragraph, to, before);
            int start = Paginator::characterOfLine(paragraph, to, there);
            // When the line found is the last one, asking for the line after it gives the last
            // line's own start, which is not beyond the character. The check below therefore
            // accepts the last line separately.
            int next = Paginator::characterOfLine(paragraph, to, there + 1);
            EXPECT_LE(start, before);
            EXPECT_TRUE(next > before || there + 1 >= int(BookProtocol::FileUtils_BookOfParagraph(
                                                              paragraph, kFont, 25, 25, to.TW, to.indent, to.kinsoku)
                                                              .size()));
            before += int(e2d::utf8::length(lines[j]));
        }
        // Line numbers and character offsets beyond the paragraph are clamped to its last line, so
        // a stored place remains usable when a new layout has fewer lines.
        EXPECT_EQ(Paginator::characterOfLine(paragraph, from, 99),
                  Paginator::characterOfLine(paragraph, from, int(lines.size()) - 1))
            << "past the last line: the last line";
        EXPECT_EQ(Paginator::lineOfCharacter(paragraph, from, 100000), int(lines.size()) - 1);
    }
    EXPECT_EQ(Paginator::characterOfLine("", narrow, 3), 0);
    EXPECT_EQ(Paginator::lineOfCharacter("", narrow, 3), 0);
}

class PageRowsTest : public enginetest::PackageFixture {};

TEST_F(PageRowsTest, PaginationWritesOneRowPerPage) {
    makeBook("3", {{"/text/001.txt", "x\n"}});
    ASSERT_TRUE(SQLChapter::create_chapter_table("3", 1));
    // Five pages result, starting at (0, 0), (0, 3), (1, 0), (2, 0) and (2, 3). They cover breaks
    // inside a paragraph as well as between two.
    Paragraphs paragraphs = {linesOf(5), linesOf(2), linesOf(4)};
    PageStyle s = style(30, 15, 100);
    int pages = BookProtocol::FileUtils_BookOfChapterToPage("3", 1, paragraphs, s.font, s.fontSize, s.K, s.LH, s.PS,
                                                            s.TW, s.TH, s.indent);
    auto expected = Paginator::pageStarts(paragraphs, s);
    ASSERT_EQ(pages, static_cast<int>(expected.size()));
    int count = 0;
    ASSERT_TRUE(SQLChapter::get_chapter_page("3", 1, count));
    EXPECT_EQ(count, pages);
    for (const auto& page : expected) {
        // Starting values of -1 occur in no expected row, so a number the query left unset cannot
        // match.
        int paragraph = -1, couple = -1, segmentcount = -1;
        bool segment = false;
        ASSERT_TRUE(
            SQLChapter::get_chapter_chapterID("3", 1, page.chapterID, paragraph, couple, segment, segmentcount));
        // Rebuilding a page start from the row compares all five values at once.
        EXPECT_EQ((PageStart{page.chapterID, paragraph, couple, segment, segmentcount}), page);
    }
}

TEST_F(PageRowsTest, ChapterWithoutParagraphsHasOnePageAndNoRows) {
    makeBook("4", {{"/text/001.txt", "x\n"}});
    ASSERT_TRUE(SQLChapter::create_chapter_table("4", 1));
    // An empty chapter still counts as one page for the caller, yet no row is written for it, so
    // the stored count is 0 and the page's content is empty.
    EXPECT_EQ(BookProtocol::FileUtils_BookOfChapterToPage("4", 1, {}, kFont, 25, 10, 30, 0, 100, 100, false), 1);
    int count = -1;
    SQLChapter::get_chapter_page("4", 1, count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(
        BookProtocol::FileUtils_BookOfChapterToVector("4", 1, 1, {}, kFont, 25, 10, 30, 0, 100, 100, false, 0, 0)
            .empty());
}

// A small real text in the default typeface at size 25: ideographs count K = 25, punctuation is
// measured (25 × 1.15 = 28.75). TW 250 with the indent, LH 40, PS 10, TH 130 (three lines a
// page, a height of exactly 130 stays on the page).
TEST(Pagination, RealTextExactPageStarts) {
    const Paragraphs paragraphs = {
        "子曰：“学而时习之，不亦说乎？有朋自远方来，不亦乐乎？人不知而不愠，不亦君子乎？”",
        "曾子曰：“吾日三省吾身。”",
        "子曰：“巧言令色，鲜矣仁！”",
    };
    const PageStyle s{kFont, 25, 25, 40, 10, 250, 130, true};
    // The first line measures 50 for the indent, 5 × 25 for ideographs and 2 × 28.75 for
    // punctuation, 232.5 in all; 习 would make 257.5 > 250.
    EXPECT_EQ(BookProtocol::FileUtils_BookOfParagraph(paragraphs[0], kFont, 25, 25, 250, true),
              (std::vector<std::string>{"子曰：“学而时", "习之，不亦说乎？有", "朋自远方来，不亦乐",
                                        "乎？人不知而不愠，", "不亦君子乎？”"}));
    // Page 2 reaches 40, 80, +10, 130 and so still takes the second paragraph's first line. Page 3
    // starts at that paragraph's second line and counts two ended paragraphs.
    EXPECT_EQ(Paginator::pageStarts(paragraphs, s),
              (std::vector<PageStart>{{1, 0, 0, true, 0}, {2, 0, 3, false, 1}, {3, 1, 1, false, 2}}));

    auto page2 = Paginator::pageContent(paragraphs, s, 2, 0, 3);
    EXPECT_EQ(recordLines(page2), (std::vector<std::string>{"乎？人不知而不愠，", "不亦君子乎？”", "曾子曰：“吾日"}));
    EXPECT_EQ(recordSegments(page2), (std::vector<bool>{false, false, true}));
    auto page3 = Paginator::pageContent(paragraphs, s, 3, 1, 1);
    EXPECT_EQ(recordLines(page3), (std::vector<std::string>{"三省吾身。”", "子曰：“巧言令", "色，鲜矣仁！”"}));
    // Only the middle line begins a paragraph; the first continues one from page 2.
    EXPECT_EQ(recordSegments(page3), (std::vector<bool>{false, true, false}));
}
