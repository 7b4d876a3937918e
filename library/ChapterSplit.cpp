// Paragraphs into chapters: the rules that hold, headings, volumes, guards and sizes.
#include "library/ChapterSplit.h"

#include <array>
#include <unordered_map>

#include "library/HeadingRules.h"
#include "library/TextLines.h"

namespace ChapterSplit {

namespace {

using HeadingRules::Heading;
using HeadingRules::Kind;
using HeadingRules::Rule;

size_t characters(const std::vector<std::string_view>& paragraphs) {
    size_t count = 0;
    for (std::string_view p : paragraphs) count += TextLines::characters(p);
    return count;
}

// Whether a rule that found `found` headings holds for a text of `characters` characters.
bool holds(size_t found, size_t characters) {
    if (found == 0) return false;
    if (characters <= kSectionCharacters) return true;
    // A long text needs two headings at the least, and more as it grows, so that a stray line that
    // looks like a heading does not become its only division.
    return found >= 2 && found >= characters / kCharactersPerHeading;
}

// The headings of the rules that hold; Kind::None elsewhere.
std::vector<Heading> acceptedHeadings(const std::vector<std::string_view>& paragraphs) {
    std::vector<Heading> headings(paragraphs.size());
    // Indexed by the Rule value, as is ruleHolds; a further rule needs both arrays enlarged.
    std::array<size_t, 3> found{};
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        headings[i] = HeadingRules::classify(paragraphs[i]);
        if (headings[i].kind != Kind::None) ++found[size_t(headings[i].rule)];
    }
    std::array<bool, 3> ruleHolds{};
    const size_t count = characters(paragraphs);
    for (size_t r = 0; r < found.size(); ++r) ruleHolds[r] = holds(found[r], count);
    const size_t special = size_t(Rule::Special);
    // Special headings are rarely many, so a single one is enough once numbered or English
    // headings hold. This has to come after the loop that fills those two results.
    ruleHolds[special] = found[special] > 0 &&
                         (ruleHolds[special] || ruleHolds[size_t(Rule::Numbered)] || ruleHolds[size_t(Rule::English)]);
    // A heading whose rule does not hold is reset and from here on counts as ordinary text.
    for (Heading& h : headings)
        if (h.kind != Kind::None && !ruleHolds[size_t(h.rule)]) h = {};
    return headings;
}

// Chapters from the headings; empty when no heading starts a chapter.
std::vector<TxtChapter> byHeadings(const std::vector<std::string_view>& paragraphs,
                                   const std::vector<Heading>& headings) {
    const size_t n = paragraphs.size();
    std::vector<std::string> titles(n);
    std::unordered_map<std::string, size_t> lastWithTitle;
    for (size_t i = 0; i < n; ++i) {
        if (headings[i].kind == Kind::None) continue;
        titles[i] = HeadingRules::title(paragraphs[i]);
        // Later paragraphs overwrite earlier ones: a title at 2 and again at 5 ends up as 5. The
        // map must be complete before the main loop, which uses it to look ahead.
        lastWithTitle[titles[i]] = i;
    }
    std::vector<TxtChapter> chapters;
    bool startedByHeading = false;
    std::string prefix;
    // The new chapter is still empty. Callers start one only when paragraph `first` is text, so
    // the next step of the loop extends it through addText.
    auto start = [&](const std::string& title, size_t first) {
        chapters.push_back({title, first, first});
        startedByHeading = true;
    };
    // Text before the first heading opens a preface chapter of its own.
    auto addText = [&](size_t i) {
        if (chapters.empty()) chapters.push_back({"前言", i, i});
        chapters.back().end = i + 1;
    };
    for (size_t i = 0; i < n; ++i) {
        const Kind kind = headings[i].kind;
        if (kind == Kind::None) {
            addText(i);
            continue;
        }
        const bool textFollows = i + 1 < n && headings[i + 1].kind == Kind::None;
        const bool chapterFollows = i + 1 < n && headings[i + 1].kind == Kind::Chapter;
        // A volume directly followed by a chapter only sets the prefix. With volume A at 0,
        // chapter B at 1 and text at 2, the result is one chapter "A B" with the range 2 to 3. The
        // prefix lasts until another volume replaces it.
        if (kind == Kind::Volume && (textFollows || chapterFollows)) {
            prefix = titles[i];
            if (textFollows) start(titles[i], i + 1);
        } else if (kind == Kind::Chapter && textFollows) {
            start(prefix.empty() ? titles[i] : prefix + " " + titles[i], i + 1);
        } else if (lastWithTitle[titles[i]] == i) {
            addText(i);   // a heading with nothing under it and no later namesake: its words stay
        }
        // otherwise an entry of a table of contents: the chapter of that title comes later
    }
    // A preface alone is no division, so the result is emptied and split() falls back to bySize.
    if (!startedByHeading) chapters.clear();
    return chapters;
}

// Chapters of about kSectionCharacters characters ending at paragraph ends.
std::vector<TxtChapter> bySize(const std::vector<std::string_view>& paragraphs) {
    std::vector<TxtChapter> chapters;
    size_t count = 0;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (count == 0) chapters.push_back({"第" + std::to_string(chapters.size() + 1) + "节", i, i});
        chapters.back().end = i + 1;
        count += TextLines::characters(paragraphs[i]);
        // Zero makes the next paragraph open a new section. The paragraph that reaches the limit
        // stays in its section, so a section may run over by part of that paragraph. This relies
        // on paragraphs not being empty, as one without characters would leave the count at zero.
        if (count >= kSectionCharacters) count = 0;
    }
    return chapters;
}

// Chapters of more than maxBytes bytes (paragraphs and line ends) cut into parts.
std::vector<TxtChapter> limitSize(std::vector<TxtChapter> chapters, const std::vector<std::string_view>& paragraphs,
                                  size_t maxBytes) {
    std::vector<TxtChapter> out;
    out.reserve(chapters.size());
    for (TxtChapter& chapter : chapters) {
        size_t part = 1, bytes = 0, first = chapter.first;
        for (size_t i = chapter.first; i < chapter.end; ++i) {
            const size_t size = paragraphs[i].size() + 1;
            // The test for bytes > 0 prevents empty parts and lets a paragraph longer than
            // maxBytes stand whole in a part of its own. With maxBytes 100 and sizes 60, 50 and
            // 30, the cut falls before the second (110), and the other two make "（2）" with 80.
            if (bytes > 0 && bytes + size > maxBytes) {
                out.push_back(
                    {part == 1 ? chapter.title : chapter.title + "（" + std::to_string(part) + "）", first, i});
                ++part;
                first = i;
                bytes = 0;
            }
            bytes += size;
        }
        // The last part, or the whole chapter when nothing was cut. The title can be moved here
        // because it is not used again.
        out.push_back({part == 1 ? std::move(chapter.title) : chapter.title + "（" + std::to_string(part) + "）", first,
                       chapter.end});
    }
    return out;
}

}   // namespace

// The size limit comes last, so it covers chapters from headings and from bySize alike. No
// paragraphs give no chapters.
std::vector<TxtChapter> split(const std::vector<std::string_view>& paragraphs, size_t maxChapterBytes) {
    std::vector<TxtChapter> chapters = byHeadings(paragraphs, acceptedHeadings(paragraphs));
    if (chapters.empty()) chapters = bySize(paragraphs);
    return limitSize(std::move(chapters), paragraphs, maxChapterBytes);
}

}   // namespace ChapterSplit
