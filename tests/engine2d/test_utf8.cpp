// The one UTF-8 decoder: every well-formed sequence of one to four bytes is one character, every
// byte that does not begin one is one U+FFFD, and walking by steps takes each byte exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine2d/Utf8.h"

using namespace e2d;

namespace {

// One decoded step. The length is compared as well, because the code point alone cannot tell a
// real U+FFFD, which takes three bytes, from a bad byte, which takes one.
struct Stepped {
    char32_t cp;
    uint32_t length;
    bool operator==(const Stepped&) const = default;
};

// Walks the text by the length of each step, so the loop ends only if step() returns at least 1
// for bad bytes too.
std::vector<Stepped> steps(const std::string& text) {
    std::vector<Stepped> out;
    for (size_t i = 0; i < text.size();) {
        utf8::Step s = utf8::step(text, i);
        out.push_back({s.cp, s.length});
        i += s.length;
    }
    return out;
}

constexpr char32_t R = utf8::kReplacement;

}   // namespace

TEST(Utf8, StepsTakeEachCharacterWholeAndEachBadByteAlone) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Stepped> expected;
    };
    // Some literals are split because a hex escape takes in all hex digits that follow: "\xBF"
    // directly before an "a" would be read as one longer escape.
    const std::vector<Case> cases = {
        {"ascii", "a~\x7F", {{'a', 1}, {'~', 1}, {0x7F, 1}}},
        {"two bytes", "\xC2\xB7\xC3\xA9\xDF\xBF", {{0xB7, 2}, {0xE9, 2}, {0x7FF, 2}}},
        {"three bytes", "\xE2\x80\x94\xE9\x98\x85\xEF\xBF\xBD", {{0x2014, 3}, {0x9605, 3}, {0xFFFD, 3}}},
        {"four bytes", "\xF0\xA0\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", {{0x20000, 4}, {0x1F600, 4}, {0x10FFFF, 4}}},
        {"stray continuation bytes",
         "\x80\xBF"
         "a",
         {{R, 1}, {R, 1}, {'a', 1}}},
        {"cut at the end", "a\xE9\x98", {{'a', 1}, {R, 1}, {R, 1}}},
        {"cut before another character",
         "\xF0\xA0\x80"
         "b",
         {{R, 1}, {R, 1}, {R, 1}, {'b', 1}}},
        {"overlong forms",
         "\xC0\xAF\xC1\xBF\xE0\x80\xAF\xF0\x80\x80\xAF",
         {{R, 1}, {R, 1}, {R, 1}, {R, 1}, {R, 1}, {R, 1}, {R, 1}, {R, 1}, {R, 1}, {R, 1}, {R, 1}}},
        {"surrogates", "\xED\xA0\x80", {{R, 1}, {R, 1}, {R, 1}}},
        {"above U+10FFFF", "\xF4\x90\x80\x80\xF5\x80", {{R, 1}, {R, 1}, {R, 1}, {R, 1}, {R, 1}, {R, 1}}},
        {"lead bytes that never start a character", "\xF8\xFF\xFE", {{R, 1}, {R, 1}, {R, 1}}},
        {"mixed",
         "列·托“𠀀”é\xFF",
         {{0x5217, 3}, {0xB7, 2}, {0x6258, 3}, {0x201C, 3}, {0x20000, 4}, {0x201D, 3}, {0xE9, 2}, {R, 1}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steps(c.bytes), c.expected) << c.name;
        std::u32string decoded;
        // The expected text is built from the same steps, so decode(), length() and sanitize() are
        // all held to what step() gives. The cut "a\xE9\x98" must have length 3.
        for (const Stepped& s : c.expected) decoded.push_back(s.cp);
        EXPECT_EQ(utf8::decode(c.bytes), decoded) << c.name;
        EXPECT_EQ(utf8::length(c.bytes), c.expected.size()) << c.name;
        // Sanitising keeps every good character and puts U+FFFD for each bad byte.
        EXPECT_EQ(utf8::sanitize(c.bytes), utf8::encode(decoded)) << c.name;
    }
}

TEST(Utf8, EncodingRoundTripsEveryLengthAndRefusesWhatIsNoCharacter) {
    // The values include both sides of the change from two to three bytes, U+07FF and U+0800, the
    // first of four bytes and the last code point. The zero character must survive as a string of
    // length 1.
    for (char32_t cp : {U'\0', U'a', U'\u00B7', U'\u07FF', U'\u0800', U'\u9605', U'\uFFFD', U'\U00010000',
                        U'\U00020000', U'\U0001F600', U'\U0010FFFF'})
        EXPECT_EQ(utf8::decode(utf8::encode(cp)), std::u32string(1, cp)) << std::hex << uint32_t(cp);
    // The first surrogate and the first value past U+10FFFF are both encoded as the three bytes of
    // U+FFFD.
    EXPECT_EQ(utf8::encode(char32_t(0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::encode(char32_t(0x110000)), "\xEF\xBF\xBD");
}
