// The heading rules, applied to one decoded line at a time.
#include "library/HeadingRules.h"

#include <array>

#include "engine2d/Utf8.h"

namespace HeadingRules {

namespace {

constexpr std::u32string_view kNumberCharacters =
    U"0123456789０１２３４５６７８９〇零一二两兩三四五六七八九十百千万萬壹贰貳叁參肆伍陆陸柒捌玖拾佰仟";
constexpr std::u32string_view kChapterUnits = U"章节節回卷集部篇话話幕";
constexpr std::u32string_view kSeparators = U" \t\u3000\u00A0:：、.．-—－_·・";
// Words after which a line carries a sentence on ("第三章的结尾", "卷一里写着").
constexpr std::u32string_view kSentenceWords = U"的了里裡中和与與是也都就还還又已在时時说說之";
// A title that ends in one of these is the start of a sentence.
constexpr std::u32string_view kOpenEnds = U"，、；：,;:";
constexpr std::array<std::u32string_view, 12> kSpecialWords = {U"序章", U"序言", U"楔子", U"引子", U"前言", U"后记",
                                                               U"後記", U"尾声", U"尾聲", U"终章", U"終章", U"番外"};

bool isIn(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

char32_t lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

// Whether what follows a heading's marker at line[at...] is a title (or nothing) rather than
// the rest of a sentence.
bool acceptsRest(std::u32string_view line, size_t at, bool english) {
    if (at == line.size()) return true;
    if (!isIn(kSeparators, line[at]) && (english || isIn(kSentenceWords, line[at]))) return false;
    while (at < line.size() && isIn(kSeparators, line[at])) ++at;
    if (at == line.size()) return true;
    return !isIn(kOpenEnds, line.back()) && !(english && line.back() == U'.');
}

// The number at line[at...]: its end, or `at` when there is none.
size_t numberEnd(std::u32string_view line, size_t at) {
    while (at < line.size() && isIn(kNumberCharacters, line[at])) ++at;
    return at;
}

Heading numbered(std::u32string_view line) {
    if (line[0] == U'第') {
        const size_t end = numberEnd(line, 1);
        if (end == 1 || end == line.size() || !isIn(kChapterUnits, line[end])) return {};
        if (!acceptsRest(line, end + 1, false)) return {};
        return {line[end] == U'卷' ? Kind::Volume : Kind::Chapter, Rule::Numbered};
    }
    if (line[0] == U'卷') {
        const size_t end = numberEnd(line, 1);
        if (end == 1 || !acceptsRest(line, end, false)) return {};
        return {Kind::Volume, Rule::Numbered};
    }
    return {};
}

Heading special(std::u32string_view line) {
    for (std::u32string_view word : kSpecialWords) {
        if (line.substr(0, word.size()) != word) continue;
        size_t at = word.size();
        // "番外篇", "番外三", "番外3": the number or 篇 belongs to the word.
        at = numberEnd(line, at);
        if (at < line.size() && line[at] == U'篇') ++at;
        const bool rest = at == word.size() ? at == line.size() || isIn(kSeparators, line[at]) : true;
        if (rest && acceptsRest(line, at, false)) return {Kind::Chapter, Rule::Special};
        return {};
    }
    return {};
}

Heading english(std::u32string_view line) {
    constexpr std::u32string_view word = U"chapter";
    if (line.size() <= word.size()) return {};
    for (size_t i = 0; i < word.size(); ++i)
        if (lower(line[i]) != word[i]) return {};
    size_t at = word.size();
    while (at < line.size() && isIn(kSeparators, line[at])) ++at;
    const size_t start = at;
    while (at < line.size() && ((line[at] >= U'0' && line[at] <= U'9') || (line[at] >= U'０' && line[at] <= U'９')))
        ++at;
    if (at == start) {
        constexpr std::u32string_view roman = U"ivxlcdm";
        while (at < line.size() && isIn(roman, lower(line[at]))) ++at;
    }
    if (at == start || !acceptsRest(line, at, true)) return {};
    return {Kind::Chapter, Rule::English};
}

}   // namespace

Heading classify(std::string_view paragraph) {
    // Only lines that could be headings are decoded: short ones that begin with 第, 卷, a
    // special word's first character or a C.
    if (paragraph.empty() || paragraph.size() > kLongestHeading * 4) return {};
    static constexpr std::array<std::string_view, 12> firsts = {"第", "卷", "序", "楔", "引", "前",
                                                                "后", "後", "尾", "终", "終", "番"};
    bool candidate = paragraph[0] == 'C' || paragraph[0] == 'c';
    for (std::string_view first : firsts) candidate = candidate || paragraph.substr(0, first.size()) == first;
    if (!candidate) return {};
    const std::u32string line = e2d::utf8::decode(paragraph);
    if (line.size() > kLongestHeading || line.find(U'。') != std::u32string::npos) return {};
    for (Heading (*rule)(std::u32string_view) : {numbered, special, english}) {
        Heading heading = rule(line);
        if (heading.kind != Kind::None) return heading;
    }
    return {};
}

std::string title(std::string_view paragraph) {
    std::u32string out;
    bool space = false;
    for (char32_t c : e2d::utf8::decode(paragraph)) {
        const bool isSpace = c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u00A0';
        if (isSpace && !space && !out.empty()) out += U' ';
        if (!isSpace) out += c;
        space = isSpace;
    }
    while (!out.empty() && out.back() == U' ') out.pop_back();
    return e2d::utf8::encode(out);
}

}   // namespace HeadingRules
