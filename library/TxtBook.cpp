// The book of a converted text, and its chapter files.
#include "library/TxtBook.h"

#include "library/BookTitle.h"
#include "library/TextLines.h"

TxtBook::TxtBook(const std::string& path, std::string text, const TextEncoding& encoding)
    : title_(BookTitle::fromFileName(path)), encoding_(encoding), text_(std::move(text)) {
    // The paragraphs are views into text_, so they are built from the member after it has taken
    // over the string, and text_ must not change afterwards. Author and chapters are both derived
    // from these paragraphs.
    paragraphs_ = TextLines::paragraphs(text_);
    author_ = BookTitle::author(paragraphs_);
    chapters_ = ChapterSplit::split(paragraphs_);
}

std::unique_ptr<TxtBook> TxtBook::read(const std::string& path, std::string& error, const ImportProgress& progress,
                                       const std::atomic<bool>* cancel) {
    TxtFile file;
    std::string text;
    // The first pass gets an empty progress callback, so a caller sees only the second count up. A
    // failed open skips convert.
    if (!file.open(path, {}, cancel) || !file.convert(text, progress, cancel)) {
        error = file.error();
        return nullptr;
    }
    return std::make_unique<TxtBook>(path, std::move(text), file.encoding());
}

std::string TxtBook::chapterText(size_t index) const {
    // at() throws std::out_of_range for an index past the last chapter. The chapter covers first
    // up to, but not including, end.
    const TxtChapter& chapter = chapters_.at(index);
    size_t size = 0;
    for (size_t i = chapter.first; i < chapter.end; ++i) size += paragraphs_[i].size() + 1;
    std::string out;
    out.reserve(size);
    for (size_t i = chapter.first; i < chapter.end; ++i) {
        out += paragraphs_[i];
        out += '\n';
    }
    return out;
}
