/*
 * Walks whole UTF-8 strings by repeating the header's step, which takes at least one byte, so each
 * loop ends and decode, length and sanitize agree on the character count.
 */
#include "Utf8.h"

namespace e2d::utf8 {

std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        Step c = step(s, i);
        out.push_back(c.cp);
        i += c.length;
    }
    return out;
}

std::string encode(char32_t cp) {
    std::string out;
    append(out, cp);
    return out;
}

std::string encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t cp : text) append(out, cp);
    return out;
}

size_t length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += step(s, i).length) ++count;
    return count;
}

std::string sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        Step c = step(s, i);
        // A genuine U+FFFD in the input is three bytes long, so length 1 singles out an invalid
        // byte; other characters are copied unchanged.
        if (c.length == 1 && c.cp == kReplacement) append(out, kReplacement);
        else out.append(s.data() + i, c.length);
        i += c.length;
    }
    return out;
}

}   // namespace e2d::utf8
