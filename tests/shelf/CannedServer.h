// A loopback HTTP server for in-process tests: every request gets the same canned answer
// (status 200 and the given body), and the server counts the requests it saw; and PNG
// pictures to serve.
#pragma once
#include <zlib.h>

#include <atomic>
#include <string>

#include "tests/support/HttpServer.h"

class CannedServer {
public:
    explicit CannedServer(std::string body)
        : body_(std::move(body)), server_([this](const support::HttpRequest&) {
              ++requests_;
              return support::HttpAnswer{200, body_};
          }) {}
    std::string url() const { return server_.url(); }
    int requests() const { return requests_; }

private:
    std::string body_;
    std::atomic<int> requests_{0};
    support::HttpServer server_;   // last: stopped first
};

// A grey RGB picture of width x height in the PNG format.
inline std::string pngPicture(unsigned width, unsigned height) {
    auto be32 = [](std::string& out, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out += char((v >> s) & 0xFF);
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, uint32_t(data.size()));
        std::string typed = std::string(type, 4) + data;
        out += typed;
        be32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
    };
    std::string header;
    be32(header, width);
    be32(header, height);
    header += std::string("\x08\x02\x00\x00\x00", 5);   // 8-bit RGB, no interlace
    std::string rows;
    for (unsigned y = 0; y < height; ++y) rows += '\0' + std::string(size_t(width) * 3, '\x80');
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
             uLong(rows.size()));
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}
