// Writes small zip archives for the tests with minizip's zip.h: entries in the given order,
// names exactly as given (so a test can make hostile names), deflated; and raw entries whose
// stored bytes, declared size and CRC the test chooses (damaged packages).
#pragma once
#include <zip.h>

#include "storage/Limits.h"

#include <string>
#include <utility>
#include <vector>

namespace zipfixture {

using Entries = std::vector<std::pair<std::string, std::string>>;   // name, content

inline bool writeZip(const std::string& path, const Entries& entries) {
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    bool ok = true;
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                       Z_DEFAULT_COMPRESSION) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

// One entry written as it is: `bytes` are the stored data (deflate stream or plain), `size`
// and `crc` what the directory declares about the unpacked data.
struct RawEntry {
    std::string name, bytes;
    bool deflated;
    unsigned long size, crc;
};

inline bool writeRawZip(const std::string& path, const std::vector<RawEntry>& entries) {
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    bool ok = true;
    for (const RawEntry& e : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip2(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        e.deflated ? Z_DEFLATED : 0, Z_DEFAULT_COMPRESSION, 1) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, e.bytes.data(), static_cast<unsigned>(e.bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZipRaw(zf, e.size, e.crc) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

// Plain entries, or raw ones when there are no plain ones.
inline bool writePackage(const std::string& path, const Entries& entries, const std::vector<RawEntry>& raw) {
    return entries.empty() ? writeRawZip(path, raw) : writeZip(path, entries);
}

// A descriptor and one empty entry more than the unpacking limit allows.
inline Entries beyondTheEntryLimit() {
    Entries entries = {{"init.txt", "{}"}};
    for (uint64_t i = 0; i < Limits::kEntries; ++i) entries.push_back({std::to_string(i) + ".txt", ""});
    return entries;
}

inline unsigned long crcOf(const std::string& data) {
    return crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
}

// A book package: descriptor, a text/ directory entry before its chapter files, a cover.
inline Entries bookPackage(const std::string& title, int chapters) {
    std::string descriptor = "{\"mingcheng\": \"" + title + "\", \"fengmian\": \"cover.png\", \"zhangjie\": [";
    Entries entries = {{"text/", ""}};
    for (int i = 1; i <= chapters; ++i) {
        std::string file = "text/00" + std::to_string(i) + ".txt";
        descriptor += (i > 1 ? ", " : "") + std::string("{\"biaoti\": \"第") + std::to_string(i) +
                      "章\", \"lujing\": \"/" + file + "\"}";
        entries.push_back({file, "子曰：学而时习之，不亦说乎？\n有朋自远方来，不亦乐乎？\n"});
    }
    descriptor += "]}";
    entries.insert(entries.begin(), {"init.txt", descriptor});
    entries.push_back({"cover.png", "\x89PNG fake cover"});
    return entries;
}

}   // namespace zipfixture
