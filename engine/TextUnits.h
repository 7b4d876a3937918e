// What the text walks need to know of a character besides its bytes: whether its width is
// measured one by one (ASCII, the measured set of Chinese punctuation and full-width digits,
// and every character of two or four bytes) or counts the caller's character width K, and
// its line-breaking class for the punctuation rule:
//   closing   never starts a line:   ，。、；：？！）》」』】〕〉”’…—·％  , . ; : ? ! ) ] }
//   opening   never ends a line:     （《「『【〔〈“‘  ( [ {
//   alnum     Latin letters and digits; a run of them is not broken
//   glue      belongs to the character before it (combining marks, variation selectors,
//             the zero-width joiner, skin-tone modifiers); the joiner also holds the next one
// The members of the three-byte tables all begin E2 80, E3 80, EF BC or EF B8, so the walks
// look a character up only when its first byte is E2, E3 or EF; an ideograph never is.
#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "engine2d/Utf8.h"

namespace textunits {

enum Class : uint8_t { kNone = 0, kClosing = 1, kOpening = 2, kAlnum = 4, kGlue = 8, kJoinNext = 16 };

inline constexpr int kPunctuationCount = 24;   // members of the measured set before the digits
inline constexpr int kMeasuredCount = 34;      // punctuation plus the ten full-width digits

// The measured set in the order in which it is tested; the last ten count for line breaking only.
inline constexpr const char* kMeasuredSet[kMeasuredCount] = {
    "。", "，", "、", "；", "：", "？", "！", "“",  "”",  "‘",  "’",  "（", "）", "—",  "《", "》", "【",
    "】", "「", "」", "『", "』", "〈", "〉", "１", "２", "３", "４", "５", "６", "７", "８", "９", "０"};

inline constexpr const char* kClosingSet[] = {"，", "。", "、", "；", "：", "？", "！", "）", "》", "」",
                                              "』", "】", "〕", "〉", "”",  "’",  "…",  "—",  "％"};
inline constexpr const char* kOpeningSet[] = {"（", "《", "「", "『", "【", "〔", "〈", "“", "‘"};
inline constexpr const char* kGlueSet[] = {"\u200D", "\uFE00", "\uFE01", "\uFE02", "\uFE03", "\uFE04",
                                           "\uFE05", "\uFE06", "\uFE07", "\uFE08", "\uFE09", "\uFE0A",
                                           "\uFE0B", "\uFE0C", "\uFE0D", "\uFE0E", "\uFE0F"};

// The table row of a three-byte character's first two bytes, or -1.
constexpr int row(unsigned b0, unsigned b1) {
    if (b0 == 0xE2 && b1 == 0x80) return 0;
    if (b0 == 0xE3 && b1 == 0x80) return 1;
    if (b0 == 0xEF && b1 == 0xBC) return 2;
    if (b0 == 0xEF && b1 == 0xB8) return 3;
    return -1;
}

struct Tables {
    std::array<std::array<int8_t, 64>, 4> measured{};   // index in the measured set, or -1
    std::array<std::array<uint8_t, 64>, 4> classOf{};
    std::array<uint8_t, 128> ascii{};
    std::array<bool, 256> plainLead{};   // first bytes of three-byte characters never looked up

    constexpr Tables() {
        for (auto& r : measured) r.fill(-1);
        auto at = [](const char* s) {
            return std::pair<int, int>{row(uint8_t(s[0]), uint8_t(s[1])), uint8_t(s[2]) & 0x3F};
        };
        for (int i = 0; i < kMeasuredCount; ++i) {
            auto [r, c] = at(kMeasuredSet[i]);
            measured[r][c] = int8_t(i);
        }
        for (const char* s : kClosingSet) classOf[at(s).first][at(s).second] |= kClosing;
        for (const char* s : kOpeningSet) classOf[at(s).first][at(s).second] |= kOpening;
        for (const char* s : kGlueSet) classOf[at(s).first][at(s).second] |= kGlue;
        classOf[0][0x0D] |= kJoinNext;   // U+200D (E2 80 8D)
        for (char c : {',', '.', ';', ':', '?', '!', ')', ']', '}'}) ascii[uint8_t(c)] = kClosing;
        for (char c : {'(', '[', '{'}) ascii[uint8_t(c)] = kOpening;
        for (int c = '0'; c <= '9'; ++c) ascii[c] = kAlnum;
        for (int c = 'A'; c <= 'Z'; ++c) ascii[c] = kAlnum, ascii[c + 32] = kAlnum;
        for (int c = 0xE1; c <= 0xEE; ++c) plainLead[c] = c != 0xE2 && c != 0xE3 && c != 0xED;
    }
};

inline constexpr Tables kTables{};

// Index in the measured set of the three-byte character at p, or -1. With `withDigits` false
// the full-width digits are not members (the title cutter's set).
inline int measuredIndex(const unsigned char* p, bool withDigits) {
    int r = row(p[0], p[1]);
    if (r < 0 || (p[2] & 0xC0) != 0x80) return -1;
    int index = kTables.measured[r][p[2] & 0x3F];
    return !withDigits && index >= kPunctuationCount ? -1 : index;
}

inline uint8_t classOfThreeByte(const unsigned char* p) {
    int r = row(p[0], p[1]);
    return r < 0 ? kNone : kTables.classOf[r][p[2] & 0x3F];
}

inline uint8_t classOfAscii(unsigned char c) { return kTables.ascii[c & 0x7F]; }

// The class of a character of two or four bytes.
inline uint8_t classOfOther(char32_t cp) {
    if (cp == 0xB7) return kClosing;   // ·
    if ((cp >= 0x300 && cp <= 0x36F) || (cp >= 0x1F3FB && cp <= 0x1F3FF)) return kGlue;
    if (e2d::utf8::isLatinLetter(cp)) return kAlnum;
    return kNone;
}

// A line may break between a character of class `before` and one of class `after`.
inline bool breakAllowed(uint8_t before, uint8_t after) {
    if (after & (kClosing | kGlue)) return false;
    if (before & (kOpening | kJoinNext)) return false;
    return !((before & kAlnum) && (after & kAlnum));
}

}   // namespace textunits
