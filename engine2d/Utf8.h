// UTF-8 helpers: decoding to code points and counting characters. Invalid bytes decode as
// U+FFFD one byte at a time, so any byte string can be walked.
#pragma once
#include <string>
#include <string_view>

namespace e2d::utf8 {

std::u32string decode(std::string_view text);
std::string encode(char32_t cp);
std::string encode(const std::u32string& text);
size_t length(std::string_view text);  // number of code points

}  // namespace e2d::utf8
