// ChineseScript: the reader's display conversion between traditional and simplified
// characters (原文 / 简体 / 繁體), on OpenCC's conversion data ("t2s.json" and "s2t.json" of
// Debian's libopencc-data). A direction's dictionaries are read once, the first time it is
// asked for, into ScriptTables; converting is then a longest-match walk through them, the one
// OpenCC's own converter makes, at a fraction of its cost (a chapter is converted when it is
// read, on the main thread).
//
// A conversion keeps the number of characters (ScriptTable keeps only entries that do), so
// the n-th character of a paragraph is the same text in all three scripts: a reading place
// saved as a character offset lands on the same words whichever script it was saved in.
// Bytes that are no UTF-8 character are copied as they are. Without the data a conversion
// answers its text unchanged and available() says so.
#pragma once
#include <string>
#include <vector>

enum class Script { Original = 0, Simplified = 1, Traditional = 2 };

class ChineseScript {
public:
    // The stored setting's script; anything else is Original.
    static Script fromSetting(int value);

    // `text` in `script`; Original and a direction without data answer it unchanged.
    static std::string convert(const std::string& text, Script script);
    static void convert(std::vector<std::string>& paragraphs, Script script);

    // The data of the direction to `script` could be read (Original always can).
    static bool available(Script script);
};
