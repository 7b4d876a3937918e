// Whole-file reading and writing for tests.
#include "tests/support/Files.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace support {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open yields no characters, hence the empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out write errors still hidden by the buffer; a failed open also ends up here
    // as false.
    return static_cast<bool>(out.flush());
}

std::pair<int, int> pngSize(const std::filesystem::path& path) {
    const std::string b = readFile(path);
    // The signature takes 8 bytes, the chunk's length and type 8 more, then width and height 4
    // each, hence 24.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t at) {
        // Big-endian: bytes 0, 0, 1, 44 give 300. The unsigned casts stop bytes from 128 up
        // turning negative.
        return int(uint8_t(b[at])) << 24 | int(uint8_t(b[at + 1])) << 16 | int(uint8_t(b[at + 2])) << 8 |
               int(uint8_t(b[at + 3]));
    };
    return {be(16), be(20)};
}

}   // namespace support
