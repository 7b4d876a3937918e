// JsonText: parsing JSON that comes from outside (package descriptors, store answers). The
// parse runs without recursion and refuses nesting deeper than Limits::kJsonDepth, so no text,
// however deep, can exhaust the stack or make a failure look like a success.
#pragma once
#include <rapidjson/document.h>

#include <string_view>

namespace JsonText {

// Parses text into document; false when it is not valid JSON, nests too deeply or (with
// validateUtf8) is not valid UTF-8. On false the document holds nothing useful.
bool parse(std::string_view text, rapidjson::Document& document, bool validateUtf8 = false);

}   // namespace JsonText
