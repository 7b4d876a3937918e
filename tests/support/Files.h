// Whole-file reading and writing for tests: bytes in, bytes out, no text conversion.
#pragma once
#include <filesystem>
#include <string>
#include <utility>

namespace support {

// The file's bytes; "" when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// Writes the bytes (making the parent folders); false when the file cannot be written.
bool writeFile(const std::filesystem::path& path, const std::string& bytes);
// Width and height of a PNG file from its IHDR chunk; {0, 0} when it is no PNG.
std::pair<int, int> pngSize(const std::filesystem::path& path);

}   // namespace support
