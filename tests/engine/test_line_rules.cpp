// Line breaking of real-world text: characters of every UTF-8 length and invalid bytes walk as
// whole characters, and the punctuation rule (no closing mark at a line start, no opening mark at
// a line end, runs of letters kept whole, at most two characters moved down).
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/BookProtocol.h"
#include "engine/LineBreaker.h"
#include "engine/TextUnits.h"
#include "engine/UnitWidthCache.h"
#include "engine2d/Utf8.h"

using enginetest::kFont;
using Lines = std::vector<std::string>;

namespace {

// The characters of a text as the reader shows them: ASCII whitespace dropped, an invalid byte
// as U+FFFD.
Lines characters(const std::string& text) {
    Lines out;
    for (char32_t cp : e2d::utf8::decode(text))
        if (cp != ' ' && cp != '\t' && cp != '\r' && cp != '\n') out.push_back(e2d::utf8::encode(cp));
    return out;
}

Lines allCharacters(const Lines& lines) {
    Lines out;
    for (const auto& line : lines)
        for (auto& c : characters(line)) out.push_back(c);
    return out;
}

const UnitWidthCache& widths() { return UnitWidthCache::get(kFont, 25); }

uint8_t classOf(const std::string& character) {
    const auto* p = reinterpret_cast<const unsigned char*>(character.data());
    return LineBreaker::unitAt(p, character.size(), widths(), 10, true).cls;
}

// The width the walk gives a line (the SPACEs it inserts count nothing).
float walkWidth(const std::string& line, float K) {
    float w = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    for (size_t i = 0; i < line.size();) {
        LineBreaker::Unit u = LineBreaker::unitAt(p + i, line.size() - i, widths(), K, true);
        if (!u.skipped) w += u.width;
        i += u.length;
    }
    return w;
}

// What the rule promises of any paragraph broken at width L (K 10).
void checkRule(const std::string& paragraph, float L, bool indent, const Lines& lines) {
    SCOPED_TRACE(paragraph + " at " + std::to_string(L));
    EXPECT_EQ(allCharacters(lines), characters(paragraph)) << "every character once, in order";
    for (size_t j = 0; j < lines.size(); ++j) {
        Lines chars = characters(lines[j]);
        ASSERT_FALSE(chars.empty()) << "line " << j << " is empty";
        EXPECT_EQ(e2d::utf8::sanitize(lines[j]), lines[j]) << "line " << j << " is well-formed";
        EXPECT_NE(lines[j].front(), ' ');
        EXPECT_NE(lines[j].back(), ' ');
        if (j > 0)
            EXPECT_FALSE(classOf(chars.front()) & textunits::kClosing)
                << "line " << j << " starts with " << chars.front();
        if (j + 1 < lines.size()) {
            // An opening mark may end a line only when the break could not move back over at
            // most two characters.
            if (classOf(chars.back()) & textunits::kOpening) {
                for (size_t k = chars.size() >= 3 ? chars.size() - 2 : 1; k < chars.size(); ++k)
                    EXPECT_FALSE(textunits::breakAllowed(classOf(chars[k - 1]), classOf(chars[k])))
                        << "line " << j << " ends with " << chars.back() << " but could break before " << chars[k];
            }
            // A closing mark may stand past the width only when nothing could go down with it.
            float width = walkWidth(lines[j], 10) + (j == 0 && indent ? 20 : 0);
            bool hangs = classOf(chars.back()) & textunits::kClosing;
            if (!hangs && chars.size() > 1)
                EXPECT_LT(width, L) << "line " << j << " is wider than the text: " << lines[j];
        }
    }
}

}   // namespace

// Every character of every length appears once, in order, whole, with and without the rule.
TEST(LineRules, CharactersOfEveryLengthStayWhole) {
    const std::vector<std::string> paragraphs = {
        "列夫·托尔斯泰说：“……”",
        "café·Crème brûlée——𠀀𠀁😀，“é”。",
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
        "坏\xFF字\xE9\x98节\xC3在\xF0\xA0\x80末",
        "e\u0301\u0301a\u200D\U0001F600\uFE0F\U0001F44D\U0001F3FD",
    };
    for (const auto& p : paragraphs) {
        for (bool kinsoku : {false, true}) {
            for (float L : {30.0f, 57.0f, 100.0f, 161.0f}) {
                Lines lines = LineBreaker::breakLines(p, widths(), 10, L, false, kinsoku);
                EXPECT_EQ(allCharacters(lines), characters(p)) << p << " L " << L << " rule " << kinsoku;
                for (const auto& line : lines) EXPECT_EQ(e2d::utf8::sanitize(line), line) << p;
                EXPECT_EQ(LineBreaker::countLines(p, widths(), 10, L, false, kinsoku), int(lines.size()));
            }
        }
    }
    // The punctuation after a two-byte character is still recognised: "·" is one character.
    EXPECT_EQ(LineBreaker::breakLines("列夫·托尔斯泰说：", widths(), 10, 10000, false, false),
              Lines{"列夫·托尔斯泰说："});
    EXPECT_EQ(BookProtocol::FileUtils_BookOfReadToChapter("好\xFF\xE9\x98。\n"), "好\uFFFD\uFFFD\uFFFD。@@");
    // Latin letters of two bytes belong to the western run that a SPACE sets apart; "·" does not.
    for (bool kinsoku : {false, true})
        EXPECT_EQ(LineBreaker::breakLines("写下Crème·brûlée与列夫·托尔斯泰", widths(), 10, 10000, false, kinsoku),
                  Lines{"写下 Crème · brûlée 与列夫·托尔斯泰"});
}

// Western words keep their spaces: with the rule a line breaks between words, never inside one
// (every word here fits a line), and shows no space at its ends; the plain walk may break
// anywhere but keeps every character and never starts a line with the space.
TEST(LineRules, WesternWordsBreakAtTheirSpaces) {
    const std::string paragraph = "他读了Harry Potter and the Philosopher's Stone，又去了New York。";
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\''; };
    for (float L : {200.0f, 260.0f, 330.0f}) {
        SCOPED_TRACE(L);
        Lines lines = LineBreaker::breakLines(paragraph, widths(), 10, L, false, true);
        checkRule(paragraph, L, false, lines);
        std::vector<LineRange> ranges = LineBreaker::lineRanges(paragraph, widths(), 10, L, false, true);
        ASSERT_EQ(ranges.size(), lines.size());
        ASSERT_GT(ranges.size(), 1u);
        for (size_t j = 0; j + 1 < ranges.size(); ++j)
            EXPECT_FALSE(letter(paragraph[ranges[j].end - 1]) && letter(paragraph[ranges[j + 1].begin]) &&
                         ranges[j].end == ranges[j + 1].begin)
                << "line " << j << " breaks inside a word: " << lines[j] << " | " << lines[j + 1];

        Lines plain = LineBreaker::breakLines(paragraph, widths(), 10, L, false, false);
        EXPECT_EQ(allCharacters(plain), characters(paragraph));
        for (size_t j = 1; j < plain.size(); ++j) EXPECT_NE(plain[j].substr(0, 2), "  ");
        EXPECT_EQ(LineBreaker::countLines(paragraph, widths(), 10, L, false, false), int(plain.size()));
    }
    for (bool kinsoku : {false, true})
        EXPECT_EQ(LineBreaker::breakLines(paragraph, widths(), 10, 10000, false, kinsoku),
                  Lines{"他读了 Harry Potter and the Philosopher's Stone ，又去了 New York 。"});
}

// Each rule where it fires (K 10, L 100: nine ordinary characters a line; punctuation measures
// 28.75, "…" counts K), and what the plain walk does with the same text.
TEST(LineRules, EachRuleWhereItFires) {
    struct Case {
        const char* name;
        std::string paragraph;
        float L;
        bool indent;
        Lines withRule, plain;
    };
    const std::vector<Case> cases = {
        {"a closing mark takes the character before it down",
         "天地玄黄宇宙洪荒。日月",
         100,
         false,
         {"天地玄黄宇宙洪", "荒。日月"},
         {"天地玄黄宇宙洪荒", "。日月"}},
        {"with the indent", "天地玄黄宇宙洪。日", 100, true, {"天地玄黄宇宙", "洪。日"}, {"天地玄黄宇宙洪", "。日"}},
        {"an ellipsis is not split",
         "天地玄黄宇宙洪荒……",
         100,
         false,
         {"天地玄黄宇宙洪", "荒……"},
         {"天地玄黄宇宙洪荒…", "…"}},
        {"a dash is not split",
         "天地玄黄宇宙洪——荒",
         100,
         false,
         {"天地玄黄宇宙", "洪——荒"},
         {"天地玄黄宇宙洪—", "—荒"}},
        {"an opening mark goes down with what follows",
         "天地玄黄宇宙洪“荒”",
         100,
         false,
         {"天地玄黄宇宙洪", "“荒”"},
         {"天地玄黄宇宙洪“", "荒”"}},
        {"a closing quote after a full stop",
         "天地玄黄宇宙。”日月",
         100,
         false,
         {"天地玄黄宇", "宙。”日月"},
         {"天地玄黄宇宙。", "”日月"}},
        // F 14.1, o 16.6, l 7.4, i 7.4: "i" reaches 100.
        {"a word stays whole",
         "天地玄黄宇宙Folivra",
         100,
         false,
         {"天地玄黄宇宙", "Folivra"},
         {"天地玄黄宇宙 Fol", "ivra"}},
        // The word goes down whole, then fills whole lines.
        {"a word longer than a line is broken",
         "天地abcdefghijklmnop",
         100,
         false,
         {"天地", "abcdef", "ghijklm", "nop"},
         {"天地 abcde", "fghijkl", "mnop"}},
        {"an opening mark stays when moving it would empty the line",
         "(（x：",
         61,
         true,
         {"( （", "x ："},
         {" ( （", " x ："}},
        {"nothing to take down: the mark stays past the width",
         "，，，，，天",
         100,
         false,
         {"，，，，，", "天"},
         {"，，，", "，，天"}},
        {"no empty line: the mark stays rather than leave the line empty", "天。", 30, false, {"天。"}, {"天", "。"}},
        {"no empty first line", "天地", 10, false, {"天", "地"}, {"", "天", "地"}},
    };
    for (const Case& c : cases) {
        Lines withRule = BookProtocol::FileUtils_BookOfParagraph(c.paragraph, kFont, 25, 10, c.L, c.indent, true);
        EXPECT_EQ(withRule, c.withRule) << c.name;
        EXPECT_EQ(BookProtocol::FileUtils_BookOfParagraph(c.paragraph, kFont, 25, 10, c.L, c.indent), c.plain)
            << c.name;
        checkRule(c.paragraph, c.L, c.indent, withRule);
    }
}

// The rule's promises on many paragraphs built from every kind of piece, at many widths.
TEST(LineRules, HoldOnMixedParagraphsAtEveryWidth) {
    const std::vector<std::string> pieces = {"子曰",     "：“", "学而时习之", "，", "不亦说乎？", "”",    "……", "——",
                                             "《论语》", "（",  "Lunyu",      "）", "1.",         "2024", "年", "·",
                                             "é",        "𠀀",  "😀",          "、", "『",         "』",   "！", "%",
                                             "(",        "x",   ")",          ";",  "「",         "」"};
    std::mt19937 random(12);
    for (int n = 0; n < 200; ++n) {
        std::string p;
        int count = 3 + int(random() % 40);
        for (int k = 0; k < count; ++k) p += pieces[random() % pieces.size()];
        float L = 60.0f + float(random() % 400);
        bool indent = random() % 2;
        checkRule(p, L, indent, LineBreaker::breakLines(p, widths(), 10, L, indent, true));
        if (HasFailure()) return;
    }
}

TEST(LineRules, CuttingKeepsWordsAndMarksTogether) {
    struct Case {
        const char* name;
        std::string text;
        float M;
        std::string withRule, plain;
    };
    const std::vector<Case> cases = {
        {"a title that fits", "第一章", 100, "第一章", "第一章"},
        {"no opening mark at the end", "天地玄黄宇宙洪“荒”", 99, "天地玄黄宇宙洪", "天地玄黄宇宙洪“"},
        {"no word cut short", "第二章Folivra", 60, "第二章", "第二章 F"},
        {"a word longer than the room is cut", "Folivra", 40, "Fol", " Fol"},
        {"a cut sequence is one U+FFFD per byte", "天\xE9\x98", 1000, "天\uFFFD\uFFFD", "天\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BookProtocol::FileUtils_BookOfCutToChapter(c.text, kFont, 25, 10, c.M, true), c.withRule) << c.name;
        EXPECT_EQ(BookProtocol::FileUtils_BookOfCutToChapter(c.text, kFont, 25, 10, c.M), c.plain) << c.name;
    }
}
