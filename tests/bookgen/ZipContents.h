// Test helper: every entry of a zip archive read back with minizip's unzip.h, in archive order.
#pragma once
#include <minizip/unzip.h>

#include <string>
#include <vector>

struct ZipEntry {
    std::string name;
    int method = -1;   // 0 stored, 8 deflated
    unsigned long dosDate = 0;
    std::string data;
};

// Empty when the archive cannot be opened or an entry cannot be read.
inline std::vector<ZipEntry> readZip(const std::string& path) {
    std::vector<ZipEntry> entries;
    unzFile zf = unzOpen(path.c_str());
    if (!zf) return entries;
    bool ok = true;
    for (int rc = unzGoToFirstFile(zf); ok && rc == UNZ_OK; rc = unzGoToNextFile(zf)) {
        unz_file_info info;
        char name[1024];
        if (unzGetCurrentFileInfo(zf, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(zf) != UNZ_OK) {
            ok = false;
            break;
        }
        ZipEntry e;
        e.name = name;
        e.method = static_cast<int>(info.compression_method);
        e.dosDate = info.dosDate;
        e.data.resize(info.uncompressed_size);
        if (info.uncompressed_size > 0 && unzReadCurrentFile(zf, e.data.data(), static_cast<unsigned>(e.data.size())) !=
                                              static_cast<int>(e.data.size()))
            ok = false;
        if (unzCloseCurrentFile(zf) != UNZ_OK) ok = false;   // also checks the CRC
        entries.push_back(std::move(e));
    }
    unzClose(zf);
    if (!ok) entries.clear();
    return entries;
}
