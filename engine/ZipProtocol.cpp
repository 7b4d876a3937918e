// The zip extractor: minizip's per-entry loop into a target directory.
#include "engine/ZipProtocol.h"

#include <sys/stat.h>
#include <unzip.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine2d/FileUtils.h"

ZipProtocol::~ZipProtocol() { close(); }

void ZipProtocol::close() {
    if (archive_) unzClose(static_cast<unzFile>(archive_));
    archive_ = nullptr;
}

bool ZipProtocol::unzipOpenFile(const std::string& path) {
    close();
    unzFile file = unzOpen(path.c_str());
    if (!file) return false;
    unz_global_info info;
    unzGetGlobalInfo(file, &info);   // the entry count is not used
    archive_ = file;
    return true;
}

bool ZipProtocol::unZipDirectory(const std::string& path) {
    mode_t previous = umask(0);
    int rc = mkdir(path.c_str(), 0777);
    int error = errno;
    umask(previous);
    return rc == 0 || error == EEXIST;
}

bool ZipProtocol::isSafeEntryName(const std::string& name) {
    if (name.empty()) return true;
    if (name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool ZipProtocol::unzipFileToAndOverWrite(const std::string& directory, bool /*overwrite*/) {
    unzFile file = static_cast<unzFile>(archive_);
    if (!file) return false;
    bool result = true;
    if (unzGoToFirstFile(file) != UNZ_OK) {
        close();
        return false;
    }
    std::vector<char> buffer(16384);
    do {
        int opened = password.empty() ? unzOpenCurrentFile(file) : unzOpenCurrentFilePassword(file, password.c_str());
        if (opened != UNZ_OK) {
            result = false;
            break;
        }
        unz_file_info info;
        if (unzGetCurrentFileInfo(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            unzCloseCurrentFile(file);
            result = false;
            continue;
        }
        std::vector<char> nameBytes(info.size_filename + 1, '\0');
        unzGetCurrentFileInfo(file, &info, nameBytes.data(), static_cast<uLong>(nameBytes.size()), nullptr, 0, nullptr, 0);
        std::string name(nameBytes.data());
        if (!isSafeEntryName(name)) {
            // Never write outside the target: the entry is skipped and the extraction fails.
            unzCloseCurrentFile(file);
            result = false;
            continue;
        }
        std::string fullPath = directory + name;
        if (!name.empty() && (name.back() == '/' || name.back() == '\\')) unZipDirectory(fullPath);
        FILE* out = std::fopen(fullPath.c_str(), "wb");
        if (out) {
            if (e2d::FileUtils::getInstance()->isFileExist(fullPath)) {
                int got;
                do {
                    std::memset(buffer.data(), 0, buffer.size());
                    got = unzReadCurrentFile(file, buffer.data(), 4096);
                    if (got > 0) std::fwrite(buffer.data(), 1, static_cast<size_t>(got), out);
                } while (got > 0);
            }
            std::fclose(out);
        }
        unzCloseCurrentFile(file);
    } while (unzGoToNextFile(file) == UNZ_OK);
    close();
    return result;
}

bool ZipProtocol::unzipDelFile(const std::string& path) {
    auto* files = e2d::FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    return files->removeFile(path);
}
