// The traditional / simplified display conversion: the lookup table, the two directions on
// phrases and characters, texts it must leave alone, and agreement with OpenCC's own converter.
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <opencc/SimpleConverter.hpp>
#pragma GCC diagnostic pop

#include "engine/ChineseScript.h"
#include "engine/ScriptTable.h"
#include "engine2d/Utf8.h"

namespace {

std::string matched(const ScriptTable& table, const std::u32string& text) {
    const std::string* value = nullptr;
    size_t n = table.match(text.data(), text.size(), value);
    return n == 0 ? "-" : std::to_string(n) + ":" + *value;
}

}   // namespace

TEST(ScriptTable, FindsTheLongestKeyAndKeepsOnlyEntriesOfTheirKeysLength) {
    ScriptTable table({{U"萬", "万"},
                       {U"萬物", "万物"},
                       {U"萬物育焉", "万物育焉"},
                       {U"\U00020000", "\U00020001"},   // beyond the direct table
                       {U"\U00020000\U00020002", "甲乙"},
                       {U"髮", "发髮"},   // another length: left out
                       {U"", "空"},
                       {U"\uFFFD", "?"},
                       {U"萬", "卍"}});   // a second value for a key
    EXPECT_EQ(table.size(), 5u);
    struct Case {
        std::u32string text;
        std::string expected;   // "characters taken:value" or "-"
    };
    const std::vector<Case> cases = {
        {U"萬物育焉也", "4:万物育焉"},
        {U"萬物生", "2:万物"},
        {U"萬", "1:万"},         // the first value stays
        {U"萬物育", "2:万物"},   // a longer key that does not finish
        {U"\U00020000\U00020002", "2:甲乙"},
        {U"\U00020000x", "1:\U00020001"},
        {U"髮", "-"},
        {U"\uFFFD", "-"},
        {U"物", "-"},
        {U"", "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(matched(table, c.text), c.expected) << e2d::utf8::encode(c.text);
}

TEST(ChineseScript, ConvertsPhrasesAndCharactersBothWaysAndLeavesTheRestAlone) {
    ASSERT_TRUE(ChineseScript::available(Script::Simplified));
    ASSERT_TRUE(ChineseScript::available(Script::Traditional));
    struct Case {
        std::string text;
        Script script;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"天地位焉，萬物育焉。", Script::Simplified, "天地位焉，万物育焉。"},
        {"喜怒哀樂之未發，謂之中", Script::Simplified, "喜怒哀乐之未发，谓之中"},
        {"頭髮", Script::Simplified, "头发"},
        {"头发与发展", Script::Traditional, "頭髮與發展"},   // one character, two by phrase
        {"皇后后来", Script::Traditional, "皇后後來"},
        {"天地位焉，萬物育焉。", Script::Original, "天地位焉，萬物育焉。"},
        // Characters of one to four bytes and bytes that are no character pass through.
        {"a\xc2\xa2\xe8\x90\xac\xf0\xa0\x80\x80\xff\xe8\x90", Script::Simplified,
         "a\xc2\xa2\xe4\xb8\x87\xf0\xa0\x80\x80\xff\xe8\x90"},
        {"", Script::Traditional, ""},
        {"Plain ASCII, 123.", Script::Traditional, "Plain ASCII, 123."},
    };
    for (const Case& c : cases) {
        std::string out = ChineseScript::convert(c.text, c.script);
        EXPECT_EQ(out, c.expected) << c.text;
        EXPECT_EQ(e2d::utf8::length(out), e2d::utf8::length(c.text)) << c.text;
    }

    std::vector<std::string> paragraphs = {"萬物", "", "發"};
    ChineseScript::convert(paragraphs, Script::Simplified);
    EXPECT_EQ(paragraphs, (std::vector<std::string>{"万物", "", "发"}));
    EXPECT_EQ(ChineseScript::fromSetting(1), Script::Simplified);
    EXPECT_EQ(ChineseScript::fromSetting(2), Script::Traditional);
    EXPECT_EQ(ChineseScript::fromSetting(7), Script::Original);
}

// The tables walk the text as OpenCC's converter does (its segmentation, then the phrase and
// character dictionaries), so both give the same text.
TEST(ChineseScript, AgreesWithOpenCCsOwnConverter) {
    const std::string traditional =
        "天命之謂性，率性之謂道，修道之謂教。道也者，不可須臾離也；可離非道也。是故君子戒慎乎其所不睹，"
        "恐懼乎其所不聞。莫見乎隱，莫顯乎微。乾隆皇帝的頭髮，於是後來發展了臺灣的麵條與鬆餅。";
    const std::string simplified =
        "天命之谓性，率性之谓道，修道之谓教。于是后来发展了台湾的面条与松饼，皇后的头发干了，"
        "乾隆皇帝复习了一遍。这个游戏里的数据与系统的范围一致。";
    struct Case {
        const char* config;
        const std::string& text;
        Script script;
    };
    for (const Case& c :
         {Case{"t2s.json", traditional, Script::Simplified}, Case{"s2t.json", simplified, Script::Traditional},
          Case{"t2s.json", simplified, Script::Simplified}, Case{"s2t.json", traditional, Script::Traditional}}) {
        opencc::SimpleConverter reference(std::string(FOLIVRA_OPENCC_DATA) + c.config);
        EXPECT_EQ(ChineseScript::convert(c.text, c.script), reference.Convert(c.text)) << c.config;
    }
}
