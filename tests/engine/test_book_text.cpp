// Chapter text: reading and normalising a chapter file, splitting paragraphs, breaking lines,
// cutting titles, and the unit widths they measure.
#include <cmath>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/BookProtocol.h"
#include "engine/UnitWidthCache.h"
#include "engine2d/FileUtils.h"
#include "engine2d/Label.h"
#include "engine2d/Ref.h"

using enginetest::kFont;
using enginetest::ordinary;
using Lines = std::vector<std::string>;

namespace {

// Follows chapter text from file to shown line: files are normalised and split into paragraphs,
// paragraphs are broken into lines, and titles are cut to a width. Ordinary characters count a
// fixed K, while ASCII and a set of punctuation marks count their measured, stretched width. This
// helper gives that width for one unit, so the tests can place a limit exactly on a boundary. The
// later tests compare the cached widths with FreeType and with labels, and pin down which
// characters are measured and what happens without a font.
float stretched(const std::string& unit, float size) {
    return UnitWidthCache::stretch(BookProtocol::FileUtils_BookOfTTF(unit, kFont, size));
}

class ChapterFileTest : public enginetest::PackageFixture {};

}   // namespace

TEST_F(ChapterFileTest, ReadsNormalisesAndSplitsChapterFiles) {
    struct Case {
        const char* name;
        std::string text;
        Lines paragraphs;
    };
    // Ordinary spaces and tabs survive only between western words, where a run of them becomes one
    // space, so " 中 a b 中 " gives "中a b中". Full-width spaces are text and stay, which keeps a
    // paragraph's own indent. A carriage return vanishes without ending a line.
    const std::vector<Case> cases = {
        {"crlf and full-width spaces",
         "第一章\r\n\r\n\u3000\u3000他说：“好。”\r\n",
         {"第一章", "\u3000\u3000他说：“好。”"}},
        {"western words keep one space between them",
         "Hello  \t world\nCafé au lait\n",
         {"Hello world", "Café au lait"}},
        {"spaces beside chinese go", " 中 a b 中 \n", {"中a b中"}},
        {"an @ ends a paragraph", "前文@后文\n下一行", {"前文", "后文", "下一行"}},
        {"cr alone is no line end", "一行\r二行\r三行\r", {"一行二行三行"}},
        {"byte-order mark stays", "\xEF\xBB\xBF第一\n第二\n", {"\xEF\xBB\xBF第一", "第二"}},
        {"tabs and blank lines", "\t甲 乙\n\n\n丙\n", {"甲乙", "丙"}},
    };
    std::vector<std::pair<std::string, std::string>> chapters;
    // Chapter numbers start at 1, so case i is written as file i + 1 and read back as chapter i +
    // 1.
    for (size_t i = 0; i < cases.size(); ++i)
        chapters.push_back({"/text/" + std::to_string(i + 1) + ".txt", cases[i].text});
    makeBook("7", chapters);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(BookProtocol::FileUtils_BookOfTxt("7", static_cast<int>(i + 1)), cases[i].paragraphs)
            << cases[i].name;
}

TEST_F(ChapterFileTest, MissingOrEscapingChapterFilesGiveNoParagraphs) {
    // A file outside the book's directory that an escaping path would reach.
    ASSERT_TRUE(e2d::FileUtils::getInstance()->writeStringToFile("秘密\n", packageDir() + "secret.txt"));
    // Since secret.txt exists with text in it, the empty results for the ".." paths with forward
    // slashes mean the path was refused, not that nothing was there.
    makeBook("8", {{"/text/001.txt", "正文\n"},
                   {"/text/missing.txt", ""},
                   {"/../secret.txt", ""},
                   {"/text/..\\..\\secret.txt", ""},
                   {"/text/../../secret.txt", ""}});
    // Shows that the book itself can be read, so the empty results below come from their own rows.
    EXPECT_EQ(BookProtocol::FileUtils_BookOfTxt("8", 1), Lines{"正文"});
    EXPECT_TRUE(BookProtocol::FileUtils_BookOfTxt("8", 2).empty()) << "missing file";
    EXPECT_TRUE(BookProtocol::FileUtils_BookOfTxt("8", 3).empty()) << "/../";
    EXPECT_TRUE(BookProtocol::FileUtils_BookOfTxt("8", 4).empty()) << "backslashes";
    EXPECT_TRUE(BookProtocol::FileUtils_BookOfTxt("8", 5).empty()) << "nested ..";
    EXPECT_TRUE(BookProtocol::FileUtils_BookOfTxt("8", 9).empty()) << "no directory row";
    EXPECT_TRUE(BookProtocol::FileUtils_BookOfTxt("nobook", 1).empty()) << "no book database";
}

// Each line feed becomes "@@", so the two in the first text give four marks. An "@" already in the
// text stays single, and a mark after the last line is kept.
TEST(BookText, NormalisingMarksEveryLineFeed) {
    EXPECT_EQ(BookProtocol::FileUtils_BookOfReadToChapter("a b\r\n\nc\t"), "a b@@@@c");
    EXPECT_EQ(BookProtocol::FileUtils_BookOfReadToChapter(" a \n b@ c"), "a@@b@c") << "none at an edge or an @";
    EXPECT_EQ(BookProtocol::FileUtils_BookOfReadToChapter("\u3000文\n"), "\u3000文@@");
    EXPECT_EQ(BookProtocol::FileUtils_BookOfReadToChapter(""), "");
}

// The delimiter argument is a set of characters, not a string to find: with "@@" a single "@"
// splits too. The flag drops empty pieces, such as the one between two neighbouring marks or after
// the last; text made only of delimiters then gives an empty list.
TEST(BookText, SplittingTreatsEveryDelimiterCharacterAlike) {
    EXPECT_EQ(BookProtocol::FileUtils_BookOfSplit("a@b@@c@", "@@", true), (Lines{"a", "b", "c"}));
    EXPECT_EQ(BookProtocol::FileUtils_BookOfSplit("a@b@@c@", "@@", false), (Lines{"a", "b", "", "c", ""}));
    EXPECT_EQ(BookProtocol::FileUtils_BookOfSplit("a#b@c", "@#", true), (Lines{"a", "b", "c"}));
    EXPECT_EQ(BookProtocol::FileUtils_BookOfSplit("@@@@", "@@", true), Lines{});
    EXPECT_EQ(BookProtocol::FileUtils_BookOfSplit("abc", "@@", true), Lines{"abc"});
}

TEST(BookText, LineBreakingExamples) {
    // Wide enough that nothing breaks, so the cases using it show only the spacing around ASCII
    // runs.
    const float wideLine = 10000;
    const float ring = stretched("。", 25);   // a measured full-stop
    const float digit = stretched("１", 25);
    const float a = stretched("a", 25);
    // If the full stop measured about K, the punctuation case could not tell the two apart. At
    // 28.75 the limit is 71.875: two stops fit and a third reaches 86.25, whereas at K all five
    // would take 50 and share a line.
    ASSERT_GT(ring, 10.5f) << "the test needs a measured width other than K = 10";
    struct Case {
        const char* name;
        std::string paragraph;
        float K, L;
        bool indent;
        Lines lines;
    };
    // A line ends before the unit that would bring it to L or beyond. With K 10 and L 100, nine
    // characters make 90 and the tenth would reach 100; the indent counts 2 K, which leaves room
    // for seven. The substr offsets are bytes, three for each character: 21 skips seven and 27
    // skips nine. A first unit that reaches L leaves an empty first line, but later lines take
    // their first unit whatever its width. A run continued on a new line gets no second leading
    // space.
    const std::vector<Case> cases = {
        {"latin line", "Helloworld", 25, wideLine, false, {" Helloworld"}},
        {"spaces around an ascii run", "中文abc中文", 25, wideLine, false, {"中文 abc 中文"}},
        {"a space between western words is kept", "读Hello world吧", 25, wideLine, false, {"读 Hello world 吧"}},
        {"indent on: 7 + 5", ordinary(12), 10, 100, true, {ordinary(7), ordinary(12).substr(21)}},
        {"indent off: 9 + 3", ordinary(12), 10, 100, false, {ordinary(9), ordinary(12).substr(27)}},
        {"ascii whitespace only", " \t\r\n ", 10, 100, false, {}},
        {"empty", "", 10, 100, false, {}},
        {"a unit that reaches L alone", "天地", 10, 10, false, {"", "天", "地"}},
        {"the indent makes the first unit reach L", "天地", 10, 25, true, {"", "天地"}},
        {"punctuation is measured", "。。。。。", 10, 2.5f * ring, false, {"。。", "。。", "。"}},
        {"full-width digits are measured", "１１１", 10, 2.5f * digit, false, {"１１", "１"}},
        {"reaching L exactly breaks (>=) inside an ascii run", "aa", 10, 2 * a, false, {" a", "a"}},
        {"each byte of a cut character is one U+FFFD counting K",
         "天\xE5\xA4",
         10,
         15,
         false,
         {"天", "\uFFFD", "\uFFFD"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookProtocol::FileUtils_BookOfParagraph(c.paragraph, kFont, 25, c.K, c.L, c.indent), c.lines)
            << c.name;
}

TEST(BookText, CuttingExamples) {
    const float a = stretched("a", 25);
    // Exactly "New" and its space, so the space still fits and "Y" is the first unit past the
    // limit. The space is then left off the result.
    const float newAndSpace = stretched("N", 25) + stretched("e", 25) + stretched("w", 25) + stretched(" ", 25);
    const float ring = stretched("。", 25);
    struct Case {
        const char* name;
        std::string text;
        float K, M;
        std::string result;
    };
    // Cutting stops only when the width would exceed M, unlike line breaking, which stops on
    // reaching L: five characters at K 10 make 50 and stay, the sixth would make 60. Full-width
    // digits count K here although line breaking measures them, so three of them fit in 30.
    const std::vector<Case> cases = {
        {"eight characters at M 50 keep five (50 is not greater)", ordinary(8), 10, 50, ordinary(5)},
        {"everything fits", "第abc章", 10, 1000, "第 abc 章"},
        {"whitespace is skipped", "第 一\t章", 10, 1000, "第一章"},
        {"but not between western words", "New  York", 10, 1000, " New York"},
        {"a cut at a word space does not show it", "New York", 10, newAndSpace, " New"},
        {"ascii exactly at M fits", "aaa", 10, 2 * a, " aa"},
        {"punctuation is measured", "。。。", 10, ring, "。"},
        {"full-width digits count K here", "１１１", 10, 30, "１１１"},
        {"nothing fits", ordinary(3), 10, 9, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookProtocol::FileUtils_BookOfCutToChapter(c.text, kFont, 25, c.K, c.M), c.result) << c.name;
}

// The cached widths are what a face freshly loaded by FreeType measures under the measuring
// contract, and what a label of the unit measures.
TEST(BookText, CachedUnitWidthsEqualFreshMeasurements) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, kFont.c_str(), 0, &face), 0);
    // 59.5 checks that a fractional size is not rounded to a whole one.
    for (float size : {17.0f, 25.0f, 49.0f, 59.5f}) {
        // FreeType takes the size in 64ths of a point, and at 72 dpi a point is one pixel: 25
        // becomes 1600.
        ASSERT_EQ(FT_Set_Char_Size(face, 0, std::lround(size * 64), 72, 72), 0);
        const UnitWidthCache& cache = UnitWidthCache::get(kFont, size);
        auto fresh = [&](FT_ULong cp) {
            // Hinting can round advances to whole pixels, so it is off. EXPECT is used because an
            // ASSERT cannot return from a lambda that gives a value.
            EXPECT_EQ(FT_Load_Char(face, cp, FT_LOAD_NO_HINTING), 0);
            // The advance is in 64ths of a pixel: 1600 is 25 pixels, stretched to 28.75. The
            // comparisons are exact, so the order of arithmetic and the single narrowing to float
            // matter.
            return static_cast<float>(face->glyph->advance.x / 64.0f * 1.15);   // the stretch factor
        };
        for (char c : std::string("aZ0.,!@ ~i"))
            EXPECT_EQ(cache.ascii(static_cast<unsigned char>(c)), fresh(static_cast<unsigned char>(c)))
                << "'" << c << "' at " << size;
        const std::vector<std::pair<const char*, FT_ULong>> members = {{"。", 0x3002}, {"“", 0x201C},  {"—", 0x2014},
                                                                       {"》", 0x300B}, {"１", 0xFF11}, {"０", 0xFF10}};
        for (const auto& [unit, cp] : members) {
            int index = UnitWidthCache::measuredIndex(reinterpret_cast<const unsigned char*>(unit), true);
            // A character outside the set gives -1, which must not be used as an index below.
            ASSERT_GE(index, 0) << unit;
            EXPECT_EQ(cache.measured(index), fresh(cp)) << unit << " at " << size;
            e2d::Label* label = e2d::Label::createWithTTF(unit, kFont, size);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(UnitWidthCache::stretch(label->getContentSize().width), cache.measured(index));
        }
    }
    // The face goes first, because closing the library also destroys the faces still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    e2d::AutoreleasePool::drain();   // the labels
}

TEST(BookText, MeasuredSetMembership) {
    auto index = [](const char* unit, bool digits) {
        return UnitWidthCache::measuredIndex(reinterpret_cast<const unsigned char*>(unit), digits);
    };
    const char* const punctuation[] = {"。", "，", "、", "；", "：", "？", "！", "“",  "”",  "‘",  "’",  "（",
                                       "）", "—",  "《", "》", "【", "】", "「", "」", "『", "』", "〈", "〉"};
    // The index is the mark's place in this list and does not depend on the digits flag.
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(index(punctuation[i], true), i) << punctuation[i];
        EXPECT_EQ(index(punctuation[i], false), i) << punctuation[i];
    }
    // The digits follow the 24 marks, with "１" at 24 and "０" last at 33. Without the flag they are
    // not in the set.
    EXPECT_EQ(index("１", true), 24);
    EXPECT_EQ(index("０", true), 33);
    EXPECT_EQ(index("１", false), -1);
    // Three of these nearly match a member. The bytes C2 and 02 share their low six bits with the
    // 82 that ends "。", so a decoder that skips the check for a continuation byte would accept
    // them. EF BD 90 differs from "０" only in its middle byte.
    for (const char* other :
         {"阅", "\u3000", "…", "\xEF\xBB\xBF", "·", "～", "\xE3\x80\xC2", "\xE3\x80\x02", "\xEF\xBD\x90"})
        EXPECT_EQ(index(other, true), -1) << other;
}

TEST(BookText, AnUnloadableFontMeasuresNothingButStillBreaks) {
    const std::string missing = "/nonexistent/font.ttf";
    EXPECT_EQ(BookProtocol::FileUtils_BookOfTTF("a", missing, 25), 0);
    // Ordinary characters still count K; ASCII and punctuation count 0.
    EXPECT_EQ(BookProtocol::FileUtils_BookOfParagraph(ordinary(4) + "abc。", missing, 25, 10, 25, false),
              (Lines{ordinary(2), ordinary(4).substr(6) + " abc 。"}));
    // "abc" adds 0, two characters reach 20 without exceeding it, and the third is cut.
    EXPECT_EQ(BookProtocol::FileUtils_BookOfCutToChapter("abc" + ordinary(3), missing, 25, 10, 20),
              " abc " + ordinary(2));
}
