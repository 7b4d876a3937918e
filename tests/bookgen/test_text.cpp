// Text helpers of the generator: cleaning paragraphs for the reader, Chinese numerals, size
// texts.
#include "tools/bookgen/ChineseNumber.h"
#include "tools/bookgen/TextCleaner.h"
#include "tools/common/SizeText.h"

#include <gtest/gtest.h>

namespace {

// Feeds tables of inputs to the text helpers and compares the results with exact strings.
// Paragraph cleaning is checked for spacing, punctuation width, characters that are dropped and
// the count of private-use characters. The number and size helpers are checked mainly at the
// values where their wording or unit changes.
TEST(CleanParagraph, KeepsOnlyWhatTheReaderWalksAndShows) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"  学而时习之  ", "学而时习之"},
        {"弟子規 聖人訓\t 首孝弟", "弟子規　聖人訓　首孝弟"},
        {"何不改乎此度?", "何不改乎此度？"},
        {"(明明 一作:佼佼),好!", "（明明　一作：佼佼），好！"},
        {"白日依山盡, 黃河入海流。 ", "白日依山盡，黃河入海流。"},
        {"“好” 他说", "“好”他说"},
        {"a@b", "a＠b"},
        {"念奴娇·赤壁怀古", "念奴娇·赤壁怀古"},
        {"lǜ shuǐ 𠀀😀", "lǜ　shuǐ　𠀀😀"},   // two- and four-byte characters stay
        {"前\x01后\r\n", "前后"},
        {"\xef\xbb\xbf开头", "开头"},   // byte-order mark
        {"1694年", "1694年"},
        {"\xe4\xb8", ""},   // cut sequence
        {"", ""},
    };
    for (const auto& c : cases) {
        // A new counter for each case keeps one input's count from carrying over into the next.
        bookgen::CleanCounts counts;
        EXPECT_EQ(bookgen::cleanParagraph(c.in, counts), c.out) << c.in;
        EXPECT_EQ(counts.privateUse, 0) << c.in;
    }
}

// Private-use characters become a visible box and are counted, while a stray byte disappears
// without being counted. Characters of two and four bytes pass through unchanged.
TEST(CleanParagraph, KeepsEveryLengthAndReplacesOnlyPrivateUse) {
    bookgen::CleanCounts counts;
    // U+20000 (four bytes), é (two bytes), U+E000 (private use), a stray byte.
    EXPECT_EQ(bookgen::cleanParagraph("甲\xf0\xa0\x80\x80乙\xc3\xa9丙\xee\x80\x80\xff", counts),
              "甲\xf0\xa0\x80\x80乙\xc3\xa9丙□");
    EXPECT_EQ(counts.privateUse, 1);
}

// A gap inside a number is read as a single 零, however many places it spans: 30080 lacks thousands
// and hundreds and gives 三万零八十. Ten alone is 十, but after a hundred it is 一十, as in 110.
TEST(ChineseNumber, ReadsAsWritten) {
    const std::pair<long, const char*> cases[] = {
        {0, "零"},          {1, "一"},          {10, "十"},        {12, "十二"},
        {20, "二十"},       {105, "一百零五"},  {110, "一百一十"}, {151, "一百五十一"},
        {1200, "一千二百"}, {1009, "一千零九"}, {10000, "一万"},   {30080, "三万零八十"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(bookgen::chineseNumber(n), text) << n;
}

// Numbers below 100 stay exact. From there the part under a hundred is cut off and 余 marks that
// something was dropped: 245 becomes 二百余, while 300 has no remainder and stays 三百.
TEST(ChineseNumber, ApproximateCountsRoundDownToHundreds) {
    const std::pair<long, const char*> cases[] = {
        {52, "五十二"}, {100, "一百"}, {245, "二百余"}, {300, "三百"}, {1207, "一千二百余"}, {3009, "三千余"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(bookgen::approximateCount(n), text) << n;
}

// 1025 bytes already need a second kilobyte, and 0 still shows 1KB. The unit changes at exactly
// 1048576 bytes, so one byte less rounds up to 1024KB.
TEST(SizeText, KilobytesRoundUpMegabytesWithOneDecimal) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "1KB"},      {1, "1KB"},          {1024, "1KB"},      {1025, "2KB"},
        {59000, "58KB"}, {1048575, "1024KB"}, {1048576, "1.0MB"}, {12897485, "12.3MB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(tools::sizeText(bytes), text) << bytes;
    EXPECT_EQ(tools::fileSizeText("/no/such/file"), "");
}

}   // namespace
