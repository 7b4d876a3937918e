// TextLines: a book's UTF-8 text cut into paragraphs, and the small UTF-8 helpers the heading
// rules and chapter cutting share. The text is well-formed UTF-8 (TextDecoder's output).
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace TextLines {

// A line of more characters than this is cut into paragraphs of at most this many.
inline constexpr size_t kLongestParagraph = 10000;

// The lines of text (ended by LF, CR LF or CR), each trimmed of spaces, tabs, U+3000 and
// U+00A0, blank ones left out, as views into text. A line longer than kLongestParagraph
// characters is cut into pieces of at most that many, each after the last sentence end (。！？
// !? …, with the closing quotes after it) in the second half of the piece where there is one.
std::vector<std::string_view> paragraphs(std::string_view text);

// The text trimmed of the same white space at both ends.
std::string_view trim(std::string_view text);

// Number of characters (code points) in text.
size_t characters(std::string_view text);

// The byte length of the character that begins with lead.
inline size_t sequenceLength(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

}  // namespace TextLines
