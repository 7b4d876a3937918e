// TxtBook: a text file converted into a book: its title, author and encoding, its UTF-8 text,
// the paragraphs of that text and the chapters they are grouped into. Built once and then only
// read; it holds views into its own text, so it is neither copied nor moved.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/ChapterSplit.h"
#include "library/TxtFile.h"

class TxtBook {
public:
    // The book of the text of the file at path (the name gives the title).
    TxtBook(const std::string& path, std::string text, const TextEncoding& encoding);
    TxtBook(const TxtBook&) = delete;
    TxtBook& operator=(const TxtBook&) = delete;

    // Both passes of TxtFile (the second reports progress) and the book; nullptr with the
    // reader's message in error.
    static std::unique_ptr<TxtBook> read(const std::string& path, std::string& error,
                                         const ImportProgress& progress = {},
                                         const std::atomic<bool>* cancel = nullptr);

    const std::string& title() const { return title_; }
    const std::string& author() const { return author_; }
    const TextEncoding& encoding() const { return encoding_; }
    const std::vector<std::string_view>& paragraphs() const { return paragraphs_; }
    const std::vector<TxtChapter>& chapters() const { return chapters_; }   // ranges of paragraphs()
    // The chapter file: its paragraphs, one a line, each ended by LF.
    std::string chapterText(size_t index) const;

private:
    std::string title_, author_;
    TextEncoding encoding_;
    std::string text_;
    std::vector<std::string_view> paragraphs_;
    std::vector<TxtChapter> chapters_;
};
