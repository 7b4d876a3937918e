/*
 * Formats byte counts as short KB or MB labels, from a number or a file's size.
 */
#include "tools/common/SizeText.h"

#include <cstdio>
#include <filesystem>

namespace tools {

std::string sizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kKilo = 1024;
    constexpr std::uint64_t kMega = kKilo * kKilo;
    char text[32];
    if (bytes < kMega) {
        // Adding 1023 before dividing rounds up: 1025 bytes give 2. Only zero bytes give 0 here,
        // which the next line raises to 1.
        std::uint64_t kb = (bytes + kKilo - 1) / kKilo;
        if (kb == 0) kb = 1;
        std::snprintf(text, sizeof text, "%lluKB", static_cast<unsigned long long>(kb));
    } else {
        std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(bytes) / kMega);
    }
    return text;
}

std::string fileSizeText(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? std::string() : sizeText(size);
}

}   // namespace tools
