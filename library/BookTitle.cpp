// Title from the file name, author from the first paragraphs.
#include "library/BookTitle.h"

#include <algorithm>
#include <filesystem>

#include "library/TextEncoding.h"
#include "library/TextLines.h"

namespace BookTitle {

std::string fromFileName(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    const size_t dot = name.rfind('.');
    // Only the last dot cuts, so "a.b.txt" gives "a.b"; a dot in first place is kept, so ".txt"
    // stays whole.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    // The name's bytes as the reader's text: invalid sequences become U+FFFD, controls go.
    TextDecoder decoder({TextEncodingKind::Utf8, 0});
    std::string title;
    decoder.decode(name, true, title);
    const size_t open = title.find("《");
    const size_t close = open == std::string::npos ? std::string::npos : title.find("》", open);
    // Each mark takes three bytes in UTF-8. In "《论语》" they stand at 0 and 9, which leaves the six
    // bytes from 3. An empty pair fails the test and the title stays whole.
    if (close != std::string::npos && close > open + 3) title = title.substr(open + 3, close - open - 3);
    title = std::string(TextLines::trim(title));
    return title.empty() ? "未命名" : title;
}

std::string author(const std::vector<std::string_view>& paragraphs) {
    const size_t lines = std::min(paragraphs.size(), kAuthorLines);
    for (size_t i = 0; i < lines; ++i) {
        for (std::string_view marker : {std::string_view("作者："), std::string_view("作者:")}) {
            const size_t at = paragraphs[i].find(marker);
            if (at == std::string_view::npos) continue;
            std::string_view name = TextLines::trim(paragraphs[i].substr(at + marker.size()));
            // Either search may give npos, the largest value, so min picks the nearer space, ASCII
            // or ideographic, or keeps the whole name.
            const size_t space = std::min(name.find(' '), name.find("\xE3\x80\x80"));
            name = name.substr(0, space);
            // An empty or overlong name does not end the search; the other marker and the later
            // paragraphs still get their turn.
            if (!name.empty() && TextLines::characters(name) <= kLongestAuthor) return std::string(name);
        }
    }
    return "佚名";
}

}   // namespace BookTitle
