// ChapterSplit: a book's paragraphs grouped into titled chapters.
//
// With headings (HeadingRules): each heading starts a chapter titled by it, and a volume
// heading (第X卷, 卷X) becomes the prefix of the chapter titles after it ("卷一 第三章 …"); a
// volume followed by text rather than a chapter heading is a chapter itself. Guards:
//   - a rule (numbered, special, English) that finds fewer than 2 headings in a text of more
//     than kSectionCharacters characters is ignored, and so is one that finds fewer than one
//     heading per kCharactersPerHeading characters (a few lines that happen to look like
//     headings in a long text); special headings (楔子, 番外 ...) also count when another rule
//     holds;
//   - a heading must be followed by text: one followed by another heading is dropped when a
//     later heading has the same title (a table of contents at the top, a heading written
//     twice), and is kept as text otherwise.
// Text before the first heading becomes the chapter "前言".
// Without headings the text is cut at paragraph ends into chapters of about
// kSectionCharacters characters, titled "第1节", "第2节", ...
// A chapter of more than maxChapterBytes bytes is cut at paragraph ends into parts titled
// "title（2）", "title（3）", ..., so that the reader shows all of it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Limits.h"

struct TxtChapter {
    std::string title;
    size_t first = 0, end = 0;   // its paragraphs: [first, end) of the book's paragraphs
};

namespace ChapterSplit {

inline constexpr size_t kSectionCharacters = 10000;
inline constexpr size_t kCharactersPerHeading = 200000;
// The largest chapter file the reader shows whole (its paragraphs with their line ends).
inline constexpr size_t kMaxChapterBytes = Limits::kChapterBytes;

// Every chapter has at least one paragraph; none when there are no paragraphs.
std::vector<TxtChapter> split(const std::vector<std::string_view>& paragraphs,
                              size_t maxChapterBytes = kMaxChapterBytes);

}   // namespace ChapterSplit
