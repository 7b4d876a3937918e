// Percent-decoding of request paths and form bodies: "%XX" is one byte; in a form body "+" is
// also a space. False on a malformed escape (out then holds what was decoded so far).
#pragma once
#include <string>
#include <string_view>

bool percentDecode(std::string_view text, std::string& out, bool plusIsSpace);
