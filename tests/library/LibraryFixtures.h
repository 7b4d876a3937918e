// Fixtures of the text import tests: a short novel (in traditional characters, so that every
// candidate encoding can hold it) with the chapters it must give, text in any encoding through
// iconv, and files written by the test.
#pragma once
#include <iconv.h>

#include <string>
#include <vector>

#include "tests/support/Files.h"

namespace libtest {

// Lines of the novel; the file versions join them with one kind of line end.
inline const std::vector<std::string> kNovelLines = {
    "作者：無名氏",
    "　　這是一個關於山城的故事。",
    "",
    "第一章　風起",
    "　　天色漸暗，山間的小路上走來一個少年。",
    "　　「前面就是青石鎮了。」他自言自語道。",
    "第二章 青石鎮",
    "",
    "　　鎮子不大，只有一條長街。",
    "　　說書先生正講到精彩處：「且聽下回分解！」",
    "番外　茶館",
    "　　茶館裡坐滿了人。 ",
};

struct Chapter {
    std::string title, text;
    bool operator==(const Chapter&) const = default;
};

inline const std::vector<Chapter> kNovelChapters = {
    {"前言", "作者：無名氏\n這是一個關於山城的故事。\n"},
    {"第一章 風起", "天色漸暗，山間的小路上走來一個少年。\n「前面就是青石鎮了。」他自言自語道。\n"},
    {"第二章 青石鎮", "鎮子不大，只有一條長街。\n說書先生正講到精彩處：「且聽下回分解！」\n"},
    {"番外 茶館", "茶館裡坐滿了人。\n"},
};

inline std::string joined(const std::vector<std::string>& lines, const std::string& lineEnd) {
    std::string text;
    for (const std::string& line : lines) text += line + lineEnd;
    return text;
}

// utf8 in the encoding iconv calls `to` (no byte-order mark unless `to` writes one).
inline std::string encode(const std::string& utf8, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* o = out.data();
    size_t inLeft = utf8.size(), outLeft = out.size();
    const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (rc == size_t(-1)) return "<not encodable>";
    out.resize(out.size() - outLeft);
    return out;
}

using support::readFile;
using support::writeFile;

}   // namespace libtest
