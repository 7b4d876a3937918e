// The typeface package: a zip holding one font file at its top level, under the name the
// typeface row's "path" gives ("hksjt.ttf", "uming.ttc", ...).
#pragma once
#include <string>

namespace tools {

// Writes zipPath (creating its folder; through a temporary file renamed at the end) with the
// bytes of fontPath stored as entryName. False with nothing left under zipPath on failure.
bool writeTypefacePackage(const std::string& zipPath, const std::string& entryName, const std::string& fontPath);

}   // namespace tools
