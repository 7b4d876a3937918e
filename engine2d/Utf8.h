// UTF-8: the one decoder of the program. A step reads one character of one to four bytes; a
// byte that does not begin a well-formed sequence (a stray continuation byte, a cut or
// overlong sequence, a surrogate, a value above U+10FFFF) is one U+FFFD of one byte, so any
// byte string can be walked and every walk agrees on where characters begin and end.
// step and append are inline so that the text walks and the tools (which do not link the
// engine) share them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace e2d::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

struct Step {
    char32_t cp;       // the character, kReplacement for an invalid byte
    uint32_t length;   // bytes taken: 1 to 4
};

// The length of the well-formed sequence at p, of which n >= 1 bytes are readable: 1 to 4; 0
// when the byte at p begins no well-formed sequence; -1 when the bytes are well-formed so far
// but the sequence goes on past n (a sequence cut at the end of a piece of a stream).
inline int sequence(const unsigned char* p, size_t n) {
    const unsigned c = p[0];
    if (c < 0x80) return 1;
    int length = 0;
    unsigned lower = 0x80, upper = 0xBF;   // the bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        // E0 needs A0..BF after it (no overlong forms), ED 80..9F (no surrogates).
        length = 3;
        if (c == 0xE0) lower = 0xA0;
        if (c == 0xED) upper = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        // F0 needs 90..BF after it (no overlong forms), F4 80..8F (nothing above U+10FFFF).
        length = 4;
        if (c == 0xF0) lower = 0x90;
        if (c == 0xF4) upper = 0x8F;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (size_t(i) >= n) return -1;
        const unsigned b = p[i];
        if (b < (i == 1 ? lower : 0x80) || b > (i == 1 ? upper : 0xBF)) return 0;
    }
    return length;
}

// The character at p, of which n >= 1 bytes are readable.
inline Step step(const unsigned char* p, size_t n) {
    const unsigned c = p[0];
    if (c < 0x80) return {c, 1};
    switch (sequence(p, n)) {
    case 2: return {char32_t((c & 0x1F) << 6 | (p[1] & 0x3F)), 2};
    case 3: return {char32_t((c & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F)), 3};
    case 4: return {char32_t((c & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F)), 4};
    default: return {kReplacement, 1};
    }
}

inline Step step(std::string_view text, size_t at) {
    return step(reinterpret_cast<const unsigned char*>(text.data()) + at, text.size() - at);
}

// The length a lead byte announces, without looking at the bytes after it (1 for ASCII and for
// a continuation byte); and the number of characters of text known to be well-formed (the
// output of a decoder or of sanitize), counted by their lead bytes: what length answers for
// such text, without checking every sequence.
inline size_t leadLength(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }
inline size_t wellFormedLength(std::string_view text) {
    size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Appends the UTF-8 form of cp (code points above U+10FFFF and surrogates as U+FFFD).
inline void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A Latin letter beyond ASCII (U+00C0 to U+024F, but not × and ÷): with the ASCII letters it
// makes the words of western text that the line walks and labels keep together.
inline bool isLatinLetter(char32_t cp) { return cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7; }

std::u32string decode(std::string_view text);
std::string encode(char32_t cp);
std::string encode(const std::u32string& text);
size_t length(std::string_view text);   // number of characters as step counts them
// The text with every invalid byte replaced by U+FFFD: well-formed UTF-8 of the same characters.
std::string sanitize(std::string_view text);

}   // namespace e2d::utf8
