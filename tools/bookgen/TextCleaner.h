// Makes source text fit the reader's chapter files: the reader drops ASCII whitespace and "@"
// and shows every other well-formed character, so nothing it would drop carries meaning here
// and nothing malformed is kept.
#pragma once
#include <atomic>
#include <string>

namespace bookgen {

struct CleanCounts {
    std::atomic<long> privateUse{0};   // private-use characters (unencodable glyphs) replaced by "□"
};

// One paragraph: runs of whitespace inside become one ideographic space (none beside Chinese
// punctuation), whitespace at the ends is dropped, ASCII , ? ! : ; ( ) become their full-width forms, "@" becomes "＠",
// control characters and malformed bytes are dropped, and private-use characters (which no
// typeface can show as meant) become "□", the customary mark of a missing character.
std::string cleanParagraph(const std::string& text, CleanCounts& counts);

}   // namespace bookgen
