// TextLines: a book's UTF-8 text cut into paragraphs and trimmed. The text is well-formed UTF-8
// (TextDecoder's output), so its characters are counted and cut by their lead bytes
// (e2d::utf8::wellFormedLength, leadLength).
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine2d/Utf8.h"

namespace TextLines {

// A line of more characters than this is cut into paragraphs of at most this many.
inline constexpr size_t kLongestParagraph = 10000;

// Number of characters (code points) in text.
inline size_t characters(std::string_view text) { return e2d::utf8::wellFormedLength(text); }

// The lines of text (ended by LF, CR LF or CR), each trimmed of spaces, tabs, U+3000 and
// U+00A0, blank ones left out, as views into text. A line longer than kLongestParagraph
// characters is cut into pieces of at most that many, each after the last sentence end (。！？
// !? …, with the closing quotes after it) in the second half of the piece where there is one.
std::vector<std::string_view> paragraphs(std::string_view text);

// The text trimmed of the same white space at both ends.
std::string_view trim(std::string_view text);

}   // namespace TextLines
