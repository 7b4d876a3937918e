// readWholeFile: the whole-file read of the tree. It reads to the end of the file, so pipes
// and files whose size the system does not know read whole too. Header-only: the tools and the
// store server, which do not link the engine, read files the way FileUtils does.
#pragma once
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace e2d {

// The bytes of the file at `path` into `bytes` (a std::string or a byte vector); false, with
// `bytes` empty, when the file cannot be opened or a read fails (a folder, for one).
template <class Bytes>
bool readWholeFile(const std::string& path, Bytes& bytes) {
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) bytes.clear();
    return ok;
}

}   // namespace e2d
