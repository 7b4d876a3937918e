#include "tools/bookgen/TextCleaner.h"

namespace bookgen {

namespace {

constexpr const char* kMissing = "\xe2\x96\xa1";   // □ U+25A1
constexpr const char* kIdeoSpace = "\xe3\x80\x80"; // U+3000

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// Decodes the sequence at text[i]; advances i. Answers 0xFFFFFFFF for malformed bytes.
char32_t decode(const std::string& text, std::size_t& i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) {
        ++i;
        return 0xFFFFFFFF;
    }
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1f) : n == 3 ? (b & 0x0f) : (b & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char cont = static_cast<unsigned char>(text[i + k]);
        if ((cont & 0xc0) != 0x80) {
            ++i;
            return 0xFFFFFFFF;
        }
        c = (c << 6) | (cont & 0x3f);
    }
    i += n;
    return c;
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xa0 || c == 0x3000 ||
           c == 0x2002 || c == 0x2003 || c == 0x2009;
}

// CJK symbols and punctuation, and the full-width forms of ASCII punctuation.
bool isPunctuation(char32_t c) {
    return (c >= 0x3001 && c <= 0x303f) || (c >= 0xff01 && c <= 0xff0f) ||
           (c >= 0xff1a && c <= 0xff20) || (c >= 0xff3b && c <= 0xff40) ||
           (c >= 0xff5b && c <= 0xff65) || c == 0x2014 || c == 0x2026 ||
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
    case 0xb7: return 0x30fb;  // middle dot between a tune name and a title
    default: return c;
    }
}

}  // namespace

std::string cleanParagraph(const std::string& text, CleanCounts& counts) {
    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    char32_t last = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = decode(text, i);
        if (c == 0xFFFFFFFF) continue;
        if (isSpace(c)) {
            pendingSpace = !out.empty();
            continue;
        }
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0xfeff || c == 0x200b)
            continue;
        c = fullWidth(c);
        // A space next to Chinese punctuation only separated it from an ASCII neighbour.
        if (pendingSpace && !isPunctuation(c) && !isPunctuation(last)) out += kIdeoSpace;
        pendingSpace = false;
        last = c;
        if (c >= 0x10000) {
            ++counts.astral;
            out += kMissing;
        } else if (c >= 0x80 && c < 0x800) {
            ++counts.twoByte;
            out += kMissing;
        } else if (c >= 0xe000 && c <= 0xf8ff) {
            ++counts.privateUse;
            out += kMissing;
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

}  // namespace bookgen
