// The display text of a package size, as the store lists and the typeface rows show it.
#pragma once
#include <cstdint>
#include <string>

namespace tools {

// Below one megabyte whole kilobytes rounded up ("58KB", at least "1KB"); from one megabyte on
// megabytes with one decimal ("12.3MB"). Units of 1024.
std::string sizeText(std::uint64_t bytes);

// The size text of the file at path; "" when it cannot be read.
std::string fileSizeText(const std::string& path);

}   // namespace tools
