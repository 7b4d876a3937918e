// Makes source text fit the reader's chapter files: the reader walks text in units of one
// ASCII byte or three bytes and drops ASCII whitespace and "@", so every character kept here is
// ASCII or a three-byte UTF-8 character, and nothing the reader would drop carries meaning.
#pragma once
#include <atomic>
#include <string>

namespace bookgen {

struct CleanCounts {
    std::atomic<long> astral{0};    // four-byte characters (rare ideographs) replaced by "□"
    std::atomic<long> twoByte{0};   // other two-byte characters replaced by "□"
    std::atomic<long> privateUse{0};// private-use characters (unencodable glyphs) replaced
};

// One paragraph: runs of whitespace inside become one ideographic space (none beside Chinese
// punctuation), whitespace at the ends is dropped, ASCII , ? ! : ; ( ) become their full-width forms, "@" becomes "＠",
// "·" becomes "・", control characters and malformed bytes are dropped, and characters the
// reader cannot walk (see CleanCounts) become "□", the customary mark of a missing character.
std::string cleanParagraph(const std::string& text, CleanCounts& counts);

}  // namespace bookgen
