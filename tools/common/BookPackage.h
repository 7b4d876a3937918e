// The book package: a zip with the descriptor "init.txt" first, then the cover picture, then
// the "text/" directory entry and one UTF-8 text file per chapter ("text/001.txt", ...), each
// holding one paragraph a line with LF line ends.
#pragma once
#include <string>
#include <vector>

namespace tools {

struct PackageChapter {
    std::string title;   // "biaoti"
    std::string text;    // the chapter file, paragraphs separated by "\n"
};

struct BookPackageContent {
    std::string name;       // "mingcheng"
    std::string coverPng;   // bytes of the cover picture, stored as "cover.png"
    std::vector<PackageChapter> chapters;
};

// The path of chapter i (0-based) inside the package: "text/001.txt"; at least three digits.
std::string chapterEntryName(std::size_t index, std::size_t count);

// The descriptor text: {"mingcheng": ..., "fengmian": "cover.png", "zhangjie": [{"biaoti":
// ..., "lujing": "/text/001.txt"}, ...]}.
std::string descriptorJson(const BookPackageContent& book);
// The same from the name and the chapter titles alone.
std::string descriptorJson(const std::string& name, const std::vector<std::string>& titles);

// Writes the package to path (through a temporary file beside it, renamed at the end, so a
// failure never leaves a half-written package under the final name). False on any failure.
bool writeBookPackage(const std::string& path, const BookPackageContent& book);

}   // namespace tools
