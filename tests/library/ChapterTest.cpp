// Paragraphs, heading rules and chapters of a converted text.
#include <gtest/gtest.h>

#include "library/BookTitle.h"
#include "library/ChapterSplit.h"
#include "library/HeadingRules.h"
#include "library/TextLines.h"

using HeadingRules::Kind;

namespace {

// Checks the steps that turn plain text into a book: TextLines cuts it into paragraphs,
// HeadingRules decides which lines are headings, ChapterSplit groups the paragraphs into chapters,
// and BookTitle finds title and author. Paragraphs are passed as views and chapters come back as
// index ranges, so the strings a test owns must outlive both. chaptersOf turns the ranges into
// titles and lines, which lets the tables below state whole results and compare them at once.
std::string repeat(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// A chapter by value, so that an expected result can be written out as a title and its lines.
struct Got {
    std::string title;
    std::vector<std::string> paragraphs;
    bool operator==(const Got&) const = default;
};

// There is one view per line, so the indices of a chapter hold for `lines` as well. The range is
// half open: `end` is the first paragraph after the chapter.
std::vector<Got> chaptersOf(const std::vector<std::string>& lines, size_t maxBytes = ChapterSplit::kMaxChapterBytes) {
    std::vector<std::string_view> paragraphs(lines.begin(), lines.end());
    std::vector<Got> out;
    for (const TxtChapter& c : ChapterSplit::split(paragraphs, maxBytes))
        out.push_back({c.title, std::vector<std::string>(lines.begin() + long(c.first), lines.begin() + long(c.end))});
    return out;
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Got. The cut at 30 counts bytes, ten Chinese characters, and serves failure messages only.
void PrintTo(const Got& g, std::ostream* os) {
    *os << g.title << " [";
    for (const std::string& p : g.paragraphs) *os << (p.size() > 30 ? p.substr(0, 30) + "…" : p) << " | ";
    *os << "]";
}

}   // namespace

TEST(TextLines, LinesOfEveryEndTrimmedAndBlankOnesLeftOut) {
    // Mixes CR LF, a lone CR and a lone LF, with ideographic, ordinary and no-break spaces around
    // the text. The lines holding just a tab or an ideographic space must give no paragraph.
    const std::string text = "　　甲\r\n\r\n 乙 \r丙\u00A0\n\t\n　\n丁";
    const std::vector<std::string_view> expected = {"甲", "乙", "丙", "丁"};
    EXPECT_EQ(TextLines::paragraphs(text), expected);
}

TEST(TextLines, AnEndlessLineIsCutAfterSentences) {
    struct Case {
        const char* what;
        std::string line;
        // Counted in characters, not bytes; a Chinese character takes three or four bytes in
        // UTF-8.
        std::vector<size_t> pieceCharacters;
    };
    const std::string sentence = "一二三四五六七八九。";   // ten characters
    // A piece holds at most 10,000 characters and ends after a sentence where it can. In the third
    // case a unit is 50 characters with its sentence end, quote included, after the 49th. The last
    // such end within 10,000 is 199 * 50 + 49 = 9999; the next two are 10,000 further on each, and
    // one character is left of the 30,000. The fourth case has units of 1, 2, 3 and 4 bytes,
    // 24,000 characters in all.
    const std::vector<Case> cases = {
        {"sentences", repeat(sentence, 2500), {10000, 10000, 5000}},
        {"no punctuation", repeat("文", 25000), {10000, 10000, 5000}},
        // The quote after the question mark stays with its sentence.
        {"a closing quote after the sentence end", repeat(repeat("文", 47) + "？”文", 600), {9999, 10000, 10000, 1}},
        {"characters of every length", repeat("a·中𠮷", 6000), {10000, 10000, 4000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string_view> pieces = TextLines::paragraphs(c.line);
        std::vector<size_t> sizes;
        std::string rejoined;
        for (std::string_view p : pieces) {
            sizes.push_back(TextLines::characters(p));
            rejoined += p;
        }
        EXPECT_EQ(sizes, c.pieceCharacters);
        EXPECT_EQ(rejoined, c.line);   // nothing lost, no character split
    }
}

TEST(HeadingRules, WhichLinesAreHeadings) {
    struct Case {
        const char* line;
        Kind kind;
    };
    // The pairs that look alike matter most. A title may follow the number without a space
    // (第一章风雪夜归人), yet a sentence that goes on from it (第三章的内容…) is no heading. Numerals may be
    // Chinese, formal, ASCII or full width, even mixed. The last line has the form of a heading
    // but is too long to be one.
    const std::vector<Case> cases = {
        {"第一章 风起", Kind::Chapter},
        {"第十二回　英雄会", Kind::Chapter},
        {"第一万二千三百四十五章", Kind::Chapter},
        {"第两百零八话 归途", Kind::Chapter},
        {"第贰拾壹节", Kind::Chapter},
        {"第123章：开始", Kind::Chapter},
        {"第１２章 归来", Kind::Chapter},
        {"第1２幕", Kind::Chapter},
        {"第十二節 別離", Kind::Chapter},
        {"第一章风雪夜归人", Kind::Chapter},
        {"第三卷 风雨", Kind::Volume},
        {"卷三", Kind::Volume},
        {"卷十二 终焉", Kind::Volume},
        {"楔子", Kind::Chapter},
        {"序章 黎明", Kind::Chapter},
        {"番外一 往事", Kind::Chapter},
        {"番外篇：后来", Kind::Chapter},
        {"后记", Kind::Chapter},
        {"尾聲", Kind::Chapter},
        {"Chapter 12", Kind::Chapter},
        {"CHAPTER XII: The End", Kind::Chapter},
        {"chapter iv", Kind::Chapter},
        // Not headings.
        {"第三章的内容让他想起了过去", Kind::None},
        {"第三章里写着他的名字", Kind::None},
        {"第三章写的正是那一夜的事。", Kind::None},
        {"第一章，他说：", Kind::None},
        {"他翻开了第三章", Kind::None},
        {"第五", Kind::None},
        {"第章", Kind::None},
        {"卷帘人", Kind::None},
        {"前言不搭后语", Kind::None},
        {"Chapters of life", Kind::None},
        {"Chapter 1 was long.", Kind::None},
        {"第二十章 一个很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长的标题", Kind::None},
    };
    for (const Case& c : cases) EXPECT_EQ(HeadingRules::classify(c.line).kind, c.kind) << c.line;
    // Runs of blanks become one space: two ideographic spaces in the first gap, a space and a tab
    // in the second.
    EXPECT_EQ(HeadingRules::title("第一章　　风起 \t云涌"), "第一章 风起 云涌");
}

TEST(ChapterSplit, HeadingsVolumesAndGuards) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<Got> chapters;
    };
    // The rules the table fixes: text before the first heading becomes 前言; a volume without text
    // gives no chapter but prefixes the following titles until the next volume; of headings listed
    // first in a table of contents, those with text under them count. Any other heading with
    // nothing under it is kept as a paragraph of the chapter before, as 第二章 is under 第一章, so no
    // line of the book is lost.
    const std::vector<Case> cases = {
        {"text before the first heading",
         {"书名", "简介", "第一章 甲", "a", "第二章 乙", "b"},
         {{"前言", {"书名", "简介"}}, {"第一章 甲", {"a"}}, {"第二章 乙", {"b"}}}},
        {"volumes prefix the chapters after them",
         {"卷一", "第一章 甲", "a", "第二章 乙", "b", "第二卷 风", "第三章 丙", "c"},
         {{"卷一 第一章 甲", {"a"}}, {"卷一 第二章 乙", {"b"}}, {"第二卷 风 第三章 丙", {"c"}}}},
        {"a volume with text of its own is a chapter",
         {"第一卷 序", "a", "第一章", "b"},
         {{"第一卷 序", {"a"}}, {"第一卷 序 第一章", {"b"}}}},
        {"a table of contents at the top",
         {"书名", "目录", "第一章 甲", "第二章 乙", "第三章 丙", "第一章 甲", "a", "第二章 乙", "b", "第三章 丙", "c"},
         {{"前言", {"书名", "目录"}}, {"第一章 甲", {"a"}}, {"第二章 乙", {"b"}}, {"第三章 丙", {"c"}}}},
        {"the same heading twice keeps the second", {"第一章 甲", "第一章 甲", "a"}, {{"第一章 甲", {"a"}}}},
        {"a heading with nothing under it stays as text",
         {"第一章", "a", "第二章", "第三章", "c", "第四章"},
         {{"第一章", {"a", "第二章"}}, {"第三章", {"c", "第四章"}}}},
        {"楔子 and 番外 with numbered chapters",
         {"楔子", "p", "第一章 x", "a", "第二章 y", "b", "番外 z", "c"},
         {{"楔子", {"p"}}, {"第一章 x", {"a"}}, {"第二章 y", {"b"}}, {"番外 z", {"c"}}}},
        {"one heading in a short text holds", {"引文", "第一章", "a"}, {{"前言", {"引文"}}, {"第一章", {"a"}}}},
        {"a heading word inside sentences is text",
         {"他说第三章很好看。", "第三章的故事没有结局", "第三章写的正是那一夜的事。"},
         {{"第1节", {"他说第三章很好看。", "第三章的故事没有结局", "第三章写的正是那一夜的事。"}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(chaptersOf(c.lines), c.chapters) << c.what;
}

TEST(ChapterSplit, RulesThatFindTooFewHeadingsForTheTextAreIgnored) {
    const std::string paragraph = repeat("文", 4000);
    // One numbered heading, one special one: neither rule holds, the text is cut by size.
    std::vector<std::string> lines = {"楔子", paragraph, "第一章 开始", paragraph, paragraph, paragraph};
    // Cut by size, the first section has 2 + 4000 + 6 + 4000 = 8008 characters after four lines,
    // still below the limit of about ten thousand, and 12,008 after the fifth. It ends there, and
    // the last paragraph makes the second section. Both headings stay in the first as ordinary
    // text.
    std::vector<Got> got = chaptersOf(lines);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].title, "第1节");
    EXPECT_EQ(got[0].paragraphs, std::vector<std::string>(lines.begin(), lines.begin() + 5));
    // Two numbered headings hold, and the special one counts with them.
    lines.push_back("第二章 继续");
    lines.push_back(paragraph);
    // 楔子 was plain text a moment ago and now opens a chapter, although its own line has not
    // changed: the second numbered heading decides for all three.
    got = chaptersOf(lines);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].title, "楔子");
    EXPECT_EQ(got[1].title, "第一章 开始");
    EXPECT_EQ(got[2].title, "第二章 继续");

    // Two poems titled "后记" and "前言" in 610,000 characters of verse: fewer than one heading
    // per 200,000 characters, so not chapters.
    std::vector<std::string> verse(61, repeat("诗", 10000));
    // The two headings join the section of the verse after them and close none themselves, which
    // is why the count stays at 61.
    verse.insert(verse.begin() + 20, "后记");
    verse.insert(verse.begin() + 40, "前言");
    got = chaptersOf(verse);
    EXPECT_EQ(got.size(), 61u);   // each verse paragraph closes a section
    EXPECT_EQ(got[0].title, "第1节");
    // Three numbered ones hold.
    verse.insert(verse.begin() + 10, "第一章");
    // Each insertion moves the later lines down by one. The headings end up in the order 第一章 (10),
    // 后记 (21), 第二章 (30), 前言 (42), 第三章 (50): five chapters, and one more for the verse before them.
    verse.insert(verse.begin() + 30, "第二章");
    verse.insert(verse.begin() + 50, "第三章");
    got = chaptersOf(verse);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[1].title, "第一章");
    EXPECT_EQ(got[2].title, "后记");
}

TEST(ChapterSplit, WithoutHeadingsChaptersOfAboutTenThousandCharactersEndAtParagraphEnds) {
    std::vector<std::string> lines;
    // The lengths run from 500 to 1470 characters plus the digits of the index, so the sections do
    // not all end at the same count.
    for (size_t i = 0; i < 40; ++i) lines.push_back(repeat("字", 500 + 97 * (i % 11)) + std::to_string(i));
    std::vector<std::string_view> paragraphs(lines.begin(), lines.end());
    const std::vector<TxtChapter> chapters = ChapterSplit::split(paragraphs);
    // With more than two sections, the loop also sees one that is neither first nor last.
    ASSERT_GT(chapters.size(), 2u);
    size_t next = 0;
    for (size_t c = 0; c < chapters.size(); ++c) {
        EXPECT_EQ(chapters[c].title, "第" + std::to_string(c + 1) + "节");
        EXPECT_EQ(chapters[c].first, next);   // in order, nothing left out
        // `last` ends up as the length of the section's final paragraph, needed to tell whether
        // the cut could have come one paragraph earlier.
        size_t characters = 0, last = 0;
        for (size_t i = chapters[c].first; i < chapters[c].end; ++i) {
            last = TextLines::characters(lines[i]);
            characters += last;
        }
        // The last section takes what is left and may be short, so the lower limit does not apply
        // to it.
        if (c + 1 < chapters.size()) {
            EXPECT_GE(characters, ChapterSplit::kSectionCharacters);
            EXPECT_LT(characters - last, ChapterSplit::kSectionCharacters);   // cut at the first end past it
        }
        next = chapters[c].end;
    }
    // Together with the check of `first` in the loop, this shows that the sections cover all lines
    // without gap or overlap.
    EXPECT_EQ(next, lines.size());
}

TEST(ChapterSplit, AChapterTooLargeForTheReaderIsCutIntoParts) {
    // With a limit of 19 bytes one paragraph of 10 fits and two, 20, do not, so each gets a part
    // of its own. The first part keeps the plain title and the numbering starts at 2; 第二章 fits
    // whole and gets no number.
    const std::vector<std::string> lines = {"第一章 长", "aaaaaaaaa", "bbbbbbbbb", "ccccccccc", "第二章", "d"};
    const std::vector<Got> expected = {{"第一章 长", {"aaaaaaaaa"}},
                                       {"第一章 长（2）", {"bbbbbbbbb"}},
                                       {"第一章 长（3）", {"ccccccccc"}},
                                       {"第二章", {"d"}}};
    EXPECT_EQ(chaptersOf(lines, 19), expected);   // each paragraph takes 10 bytes with its line end
}

TEST(BookTitle, TitleFromTheFileNameAndAuthorFromTheFirstLines) {
    struct NameCase {
        const char* path;
        const char* title;
    };
    // A name inside 《》 wins over the rest of the file name, but empty marks are kept as they are.
    // Only the last extension goes, in either case. The four raw bytes form no valid UTF-8
    // sequence, so each becomes a replacement character, and a name of blanks falls back to 未命名.
    const std::vector<NameCase> names = {
        {"/home/a/斗破苍穹.txt", "斗破苍穹"},
        {"《红楼梦》曹雪芹.TXT", "红楼梦"},
        {"a.b.txt", "a.b"},
        {"没有扩展名", "没有扩展名"},
        {"《》.txt", "《》"},
        {"\xB2\xE2\xCA\xD4.txt", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"  .txt", "未命名"},
    };
    for (const NameCase& n : names) EXPECT_EQ(BookTitle::fromFileName(n.path), n.title) << n.path;

    struct AuthorCase {
        std::vector<std::string_view> lines;
        const char* author;
    };
    // Puts the author on the 21st line, beyond the opening lines that are searched, so the book
    // counts as anonymous.
    std::vector<std::string_view> late(20, "正文");
    late.push_back("作者：迟到");
    // The name ends at a blank, which drops 著 and 连载中. An empty 作者： does not end the search: the
    // next line still gives 赵六.
    const std::vector<AuthorCase> authors = {
        {{"书名：X", "作者：张三"}, "张三"}, {{"作者: 李四　著"}, "李四"}, {{"《书》 作者：王五 连载中"}, "王五"},
        {{"作者：", "作者：赵六"}, "赵六"},  {{"正文"}, "佚名"},           {late, "佚名"},
    };
    for (const AuthorCase& a : authors) EXPECT_EQ(BookTitle::author(a.lines), a.author) << a.lines[0];
}
