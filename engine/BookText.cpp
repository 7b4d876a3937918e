// Chapter text and paragraphs: reading a chapter file, normalising it, splitting it into
// paragraphs, breaking a paragraph into lines, cutting a title to a width, and measuring.
#include <string_view>

#include "app/SQLProtocol.h"
#include "engine/BookProtocol.h"
#include "engine/LineBreaker.h"
#include "engine/UnitWidthCache.h"
#include "engine2d/FileUtils.h"
#include "engine2d/Font.h"
#include "engine2d/Utf8.h"
#include "storage/SQLChapter.h"

namespace {

// A chapter path comes from the book's own package; one with a ".." component could reach
// files outside the book's directory, so it is not followed.
bool leavesBookDirectory(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::vector<std::string> BookProtocol::FileUtils_BookOfTxt(const std::string& bookID, int sectionID) {
    std::string chapterPath;
    SQLChapter::get_directory_path(bookID, sectionID, chapterPath);
    if (leavesBookDirectory(chapterPath)) return {};
    std::string filePath = SQLProtocol::FileUtils_CreateToDirectory(bookID) + chapterPath;
    auto* files = e2d::FileUtils::getInstance();
    // Without a directory row the path is the book directory itself, which is no regular file.
    if (!files->isFileExist(filePath)) return {};
    std::string text = files->getStringFromFile(filePath);
    return FileUtils_BookOfSplit(FileUtils_BookOfReadToChapter(text), "@@", true);
}

std::string BookProtocol::FileUtils_BookOfReadToChapter(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // Characters of any length are copied whole; an invalid byte becomes one U+FFFD, so
            // paragraphs are well-formed UTF-8 and every walk sees the same characters.
            e2d::utf8::Step s = e2d::utf8::step(text, i);
            if (s.length == 1) e2d::utf8::append(out, e2d::utf8::kReplacement);
            else out.append(text, i, s.length);
            i += s.length;
            continue;
        }
        ++i;
        if (c == '\n') {
            out += "@@";
        } else if (c != '\r' && c != '\t' && c != ' ') {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::vector<std::string> BookProtocol::FileUtils_BookOfSplit(const std::string& text, const std::string& delimiters,
                                                             bool skipEmpty) {
    std::vector<std::string> pieces;
    if (delimiters.empty()) {
        if (!(text.empty() && skipEmpty)) pieces.push_back(text);
        return pieces;
    }
    // Every delimiter character counts as the first one; each occurrence ends a piece.
    std::string_view rest = text;
    size_t start = 0;
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && delimiters.find(rest[i]) == std::string::npos) continue;
        if (!(i == start && skipEmpty)) pieces.emplace_back(rest.substr(start, i - start));
        start = i + 1;
    }
    return pieces;
}

std::vector<std::string> BookProtocol::FileUtils_BookOfParagraph(const std::string& paragraph, const std::string& font,
                                                                 float fontSize, float charWidth, float lineWidth,
                                                                 bool indent, bool kinsoku) {
    return LineBreaker::breakLines(paragraph, UnitWidthCache::get(font, fontSize), charWidth, lineWidth, indent,
                                   kinsoku);
}

std::string BookProtocol::FileUtils_BookOfCutToChapter(const std::string& text, const std::string& font, float fontSize,
                                                       float charWidth, float maxWidth, bool kinsoku) {
    return LineBreaker::cut(text, UnitWidthCache::get(font, fontSize), charWidth, maxWidth, kinsoku);
}

float BookProtocol::FileUtils_BookOfTTF(const std::string& text, const std::string& font, float fontSize) {
    // A one-line label without dimensions is exactly as wide as its measured text (no extra
    // kerning), so the face measures it directly. An unloadable font measures 0.
    e2d::FontFace* face = e2d::FontFace::get(font, fontSize);
    return face ? face->measure(text) : 0.0f;
}
