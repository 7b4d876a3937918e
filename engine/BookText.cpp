// Chapter text and paragraphs: reading a chapter file, normalising it, splitting it into
// paragraphs, breaking a paragraph into lines, cutting a title to a width, and measuring.
#include <algorithm>
#include <fstream>
#include <string_view>

#include "engine/BookProtocol.h"
#include "engine/LineBreaker.h"
#include "engine/UnitWidthCache.h"
#include "engine2d/FileUtils.h"
#include "engine2d/Font.h"
#include "engine2d/Utf8.h"
#include "storage/Limits.h"
#include "storage/PathRule.h"
#include "storage/SQLChapter.h"
#include "storage/SQLProtocol.h"

namespace {

// The line that ends a chapter cut at the size limit.
const char* const kChapterCut = "（本章过长，后文未能显示）";

// At most Limits::kChapterBytes of the file. A longer file is cut after its last whole line
// within the limit (in one endless line, before a character the limit would split), and `cut`
// says so.
std::string readChapterFile(const std::string& path, bool& cut) {
    long size = e2d::FileUtils::getInstance()->getFileSize(path);
    cut = size > long(Limits::kChapterBytes);
    std::string text(cut ? Limits::kChapterBytes : size_t(std::max(size, 0L)), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    if (!cut) return text;
    size_t line = text.rfind('\n');
    if (line != std::string::npos) {
        text.resize(line);
        return text;
    }
    size_t start = text.size();
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start > 0 && e2d::utf8::leadLength(static_cast<unsigned char>(text[start - 1])) > text.size() - start + 1)
        text.resize(start - 1);
    return text;
}

}   // namespace

std::vector<std::string> BookProtocol::FileUtils_BookOfTxt(const std::string& bookID, int sectionID) {
    std::string chapterPath;
    SQLChapter::get_directory_path(bookID, sectionID, chapterPath);
    // The path comes from the book's own package and is appended to the book's directory
    // without its slash, so it starts with "/"; the rest must stay inside the directory.
    if (chapterPath.empty() || chapterPath[0] != '/') return {};
    std::string filePath = PathRule::join(SQLProtocol::FileUtils_CreateOfDirectory(bookID), chapterPath.substr(1));
    auto* files = e2d::FileUtils::getInstance();
    if (filePath.empty() || !files->isFileExist(filePath) || files->isDirectoryExist(filePath)) return {};
    bool cut = false;
    std::string text = FileUtils_BookOfReadToChapter(readChapterFile(filePath, cut));
    if (cut) text += std::string("@@") + kChapterCut;
    return FileUtils_BookOfSplit(text, "@@", true);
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
        } else if (c == ' ' || c == '\t') {
            // Whitespace goes, except one SPACE between two words of western text.
            const auto* o = reinterpret_cast<const unsigned char*>(out.data());
            const auto* t = reinterpret_cast<const unsigned char*>(text.data());
            size_t next = i;
            while (next < n && (text[next] == ' ' || text[next] == '\t')) ++next;
            if (LineBreaker::westernBefore(o, out.size()) && LineBreaker::westernAt(t, n, next)) out += ' ';
            i = next;
        } else if (c != '\r') {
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
