// PNG and JPEG headers.
#include "engine2d/PictureHeader.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace e2d {

namespace {

uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// PNG: the signature, then the IHDR chunk with width and height.
bool pngSize(std::istream& in, int& width, int& height) {
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    uint32_t w = bigEndian(head + 16, 4), h = bigEndian(head + 20, 4);
    if (w > 0x7fffffff || h > 0x7fffffff) return false;
    width = int(w);
    height = int(h);
    return true;
}

// JPEG: the segments after the start marker up to the first start-of-frame, which holds the
// height and the width.
bool jpegSize(std::istream& in, int& width, int& height) {
    unsigned char soi[2];
    if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8) return false;
    for (;;) {
        int c = in.get();
        if (c != 0xFF) return false;
        int marker;
        do marker = in.get();
        while (marker == 0xFF);   // fill bytes
        if (marker == EOF) return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;   // no length
        if (marker == 0xD9 || marker == 0xDA) return false;                   // no frame before the data
        unsigned char length[2];
        if (!in.read(reinterpret_cast<char*>(length), 2)) return false;
        uint32_t size = bigEndian(length, 2);
        if (size < 2) return false;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            unsigned char f[5];
            if (size < 7 || !in.read(reinterpret_cast<char*>(f), 5)) return false;
            height = int(bigEndian(f + 1, 2));
            width = int(bigEndian(f + 3, 2));
            return true;
        }
        in.seekg(std::streamoff(size - 2), std::ios::cur);
        if (!in) return false;
    }
}

}   // namespace

bool readPictureSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    if (pngSize(in, width, height)) return true;
    in.clear();
    in.seekg(0);
    return jpegSize(in, width, height);
}

}   // namespace e2d
