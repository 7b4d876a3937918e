// Lines, trimming and the cutting of endless lines.
#include "library/TextLines.h"

#include <array>

namespace TextLines {

namespace {

// The white space a line is trimmed of, at text[i...]: its length, 0 for anything else.
size_t spaceAt(std::string_view text, size_t i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') return 1;
    if (text.compare(i, 3, "\xE3\x80\x80") == 0) return 3;   // U+3000
    if (text.compare(i, 2, "\xC2\xA0") == 0) return 2;       // U+00A0
    return 0;
}

// The same, for the character that ends at text[end - 1].
size_t spaceBefore(std::string_view text, size_t end) {
    const char c = text[end - 1];
    if (c == ' ' || c == '\t') return 1;
    if (end >= 3 && text.compare(end - 3, 3, "\xE3\x80\x80") == 0) return 3;
    if (end >= 2 && text.compare(end - 2, 2, "\xC2\xA0") == 0) return 2;
    return 0;
}

bool isSentenceEnd(std::string_view character) {
    static const std::array<std::string_view, 6> ends = {"。", "！", "？", "!", "?", "…"};
    for (std::string_view e : ends)
        if (character == e) return true;
    return false;
}

bool isClosingQuote(std::string_view character) {
    static const std::array<std::string_view, 6> quotes = {"”", "」", "』", "’", "）", "\""};
    for (std::string_view q : quotes)
        if (character == q) return true;
    return false;
}

// Where the line that starts at text[start] ends: its CR or LF, or the end of the text.
size_t lineEnd(std::string_view text, size_t start) {
    const char* p = text.data();
    size_t i = start;
    while (i < text.size() && p[i] != '\n' && p[i] != '\r') ++i;
    return i;
}

// Cuts a line of more than kLongestParagraph characters into paragraphs.
void cutLongLine(std::string_view line, std::vector<std::string_view>& out) {
    auto keep = [&](std::string_view piece) {
        piece = trim(piece);
        if (!piece.empty()) out.push_back(piece);
    };
    size_t left = characters(line);
    while (left > kLongestParagraph) {
        size_t at = 0, count = 0, sentenceEnd = 0, sentenceCount = 0;
        while (count < kLongestParagraph) {
            const size_t length = e2d::utf8::leadLength(static_cast<unsigned char>(line[at]));
            const std::string_view character = line.substr(at, length);
            const bool endsSentence = isSentenceEnd(character) || (sentenceEnd == at && isClosingQuote(character));
            at += length;
            ++count;
            if (count > kLongestParagraph / 2 && endsSentence) {
                sentenceEnd = at;
                sentenceCount = count;
            }
        }
        const size_t cut = sentenceEnd ? sentenceEnd : at;
        keep(line.substr(0, cut));
        line = line.substr(cut);
        left -= sentenceEnd ? sentenceCount : count;
    }
    keep(line);
}

}   // namespace

std::string_view trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end) {
        const size_t n = spaceAt(text, begin);
        if (n == 0) break;
        begin += n;
    }
    while (end > begin) {
        const size_t n = spaceBefore(text, end);
        if (n == 0) break;
        end -= n;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string_view> paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    out.reserve(text.size() / 64);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = lineEnd(text, start);
        const std::string_view line = trim(text.substr(start, end - start));
        // A line can hold that many characters only when it has that many bytes.
        if (line.size() > kLongestParagraph) cutLongLine(line, out);
        else if (!line.empty()) out.push_back(line);
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
    }
    return out;
}

}   // namespace TextLines
