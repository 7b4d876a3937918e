/*
 * Finds, reads, writes and removes files by path. Reads, the size query and the directory test go
 * through resolve() and so see the search directories, while writing, creating and removing use
 * the path as given, a relative one counting from the working directory.
 */
#include "FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "WholeFile.h"

namespace fs = std::filesystem;

namespace e2d {

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path.empty() ? "./" : path;
    // back() needs a non-empty string, which the line above ensures.
    if (writablePath_.back() != '/') writablePath_ += '/';
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (std::string p : paths) {
        // "res" becomes "res/", but an empty entry stays empty, so names are then tried from the
        // working directory.
        if (!p.empty() && p.back() != '/') p += '/';
        searchPaths_.push_back(p);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolutePath(filename)) return filename;
    std::error_code ec;
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + filename;
        // Directories match too, which isDirectoryExist() relies on for relative paths.
        if (fs::exists(candidate, ec)) return candidate;
    }
    return "";
}

std::string FileUtils::resolve(const std::string& path) const {
    if (isAbsolutePath(path)) return path;
    std::string full = fullPathForFilename(path);
    // A name not found is passed on unchanged, so a read still tries the working directory,
    // whereas isFileExist() answers false for it.
    return full.empty() ? path : full;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& path) const {
    std::vector<unsigned char> data;
    readWholeFile(resolve(path), data);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::string text;
    readWholeFile(resolve(path), text);
    return text;
}

bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Size 0 skips the write, so data may be null; the file is still created or emptied.
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // Closing flushes buffered bytes, so a full disk may show only here. fclose comes first in the
    // condition so that it runs even after a failed write.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeDataToFile(text.data(), text.size(), path);
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    if (isAbsolutePath(path)) return fs::is_regular_file(path, ec);
    std::string full = fullPathForFilename(path);
    return !full.empty() && fs::is_regular_file(full, ec);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && fs::is_directory(resolve(path), ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    return !ec && fs::is_directory(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    // False also when nothing was there to remove; an empty directory is removed like a file.
    return fs::remove(path, ec) && !ec;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    // remove_all would delete a plain file as well, so anything but a directory is refused first.
    if (!fs::is_directory(path, ec)) return false;
    fs::remove_all(path, ec);
    return !ec;
}

long FileUtils::getFileSize(const std::string& path) const {
    std::error_code ec;
    auto size = fs::file_size(resolve(path), ec);
    return ec ? -1 : static_cast<long>(size);
}

}   // namespace e2d
