/*
 * Normalises one paragraph in a single pass over its code points. A space is not written when met
 * but remembered, and is put out only once the next kept character is known. Characters that are
 * dropped touch neither the remembered space nor the last character, so the text closes up around
 * them.
 */
#include "tools/bookgen/TextCleaner.h"

#include "engine2d/Utf8.h"

namespace bookgen {

namespace {

constexpr const char* kMissing = "\xe2\x96\xa1";     // □ U+25A1
constexpr const char* kIdeoSpace = "\xe3\x80\x80";   // U+3000

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xa0 || c == 0x3000 || c == 0x2002 || c == 0x2003 ||
           c == 0x2009;
}

// CJK symbols and punctuation, and the full-width forms of ASCII punctuation.
bool isPunctuation(char32_t c) {
    return (c >= 0x3001 && c <= 0x303f) || (c >= 0xff01 && c <= 0xff0f) || (c >= 0xff1a && c <= 0xff20) ||
           (c >= 0xff3b && c <= 0xff40) || (c >= 0xff5b && c <= 0xff65) || c == 0x2014 || c == 0x2026 ||
           (c >= 0x2018 && c <= 0x201f);
}

char32_t fullWidth(char32_t c) {
    switch (c) {
    case ',': return 0xff0c;
    case '?': return 0xff1f;
    case '!': return 0xff01;
    case ':': return 0xff1a;
    case ';': return 0xff1b;
    case '(': return 0xff08;
    case ')': return 0xff09;
    case '@': return 0xff20;
    default: return c;
    }
}

}   // namespace

std::string cleanParagraph(const std::string& text, CleanCounts& counts) {
    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    char32_t last = 0;
    for (std::size_t i = 0; i < text.size();) {
        const e2d::utf8::Step step = e2d::utf8::step(text, i);
        i += step.length;
        // A genuine U+FFFD is three bytes long in UTF-8, so it passes this test and is kept.
        if (step.length == 1 && step.cp == e2d::utf8::kReplacement) continue;   // a malformed byte
        char32_t c = step.cp;
        if (isSpace(c)) {
            // Nothing is pending before the first character, and a space still pending at the end
            // is never written, which trims both ends.
            pendingSpace = !out.empty();
            continue;
        }
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0xfeff || c == 0x200b) continue;
        // Widening comes before the punctuation test, so `a, b` becomes `a，b` without a space.
        c = fullWidth(c);
        // A space next to Chinese punctuation only separated it from an ASCII neighbour.
        if (pendingSpace && !isPunctuation(c) && !isPunctuation(last)) out += kIdeoSpace;
        pendingSpace = false;
        last = c;
        if (c >= 0xe000 && c <= 0xf8ff) {
            ++counts.privateUse;
            out += kMissing;
        } else {
            e2d::utf8::append(out, c);
        }
    }
    return out;
}

}   // namespace bookgen
