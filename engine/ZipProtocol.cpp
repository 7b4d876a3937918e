// The zip extractor: minizip's per-entry loop into a target directory, with the limits and
// every error checked.
#include "engine/ZipProtocol.h"

#include <sys/stat.h>
#include <unzip.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "engine2d/FileUtils.h"
#include "storage/FileWrite.h"
#include "storage/PathRule.h"

ZipProtocol::~ZipProtocol() { close(); }

// Clearing the pointer makes a second call do nothing, so the destructor may follow an extraction
// that has already closed the archive.
void ZipProtocol::close() {
    if (archive_) unzClose(static_cast<unzFile>(archive_));
    archive_ = nullptr;
}

// The first cause stays: a skipped name followed by a read error still reports Name. The constant
// false lets callers record and return in one expression.
bool ZipProtocol::fail(Failure why) {
    if (failure_ == Failure::None) failure_ = why;
    return false;
}

bool ZipProtocol::unzipOpenFile(const std::string& path) {
    close();
    unzFile file = unzOpen64(path.c_str());
    if (!file) return false;
    archive_ = file;
    return true;
}

bool ZipProtocol::unZipDirectory(const std::string& path) {
    // The umask belongs to the whole process, so it is put back at once; errno is saved first so
    // that nothing in between can change it.
    mode_t previous = umask(0);
    int rc = mkdir(path.c_str(), 0755);
    int error = errno;
    umask(previous);
    return rc == 0 || error == EEXIST;
}

// `total` is the caller's running sum over all entries, while `written` counts this entry alone.
// The current entry is closed on every way out, so the caller must not close it again.
bool ZipProtocol::copyEntry(const std::string& path, uint64_t compressedSize, uint64_t declaredSize, uint64_t& total) {
    unzFile file = static_cast<unzFile>(archive_);
    FileWrite out(path);
    if (!out.isOpen()) {
        unzCloseCurrentFile(file);
        // No directory entry came first: the package format says the file is not written.
        return out.openError() == ENOENT || fail(Failure::Write);
    }
    std::vector<char> buffer(16384);
    uint64_t written = 0;
    bool ok = true;
    for (;;) {
        int got = unzReadCurrentFile(file, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got == 0) break;
        if (got < 0) {
            ok = fail(Failure::Read);
            break;
        }
        written += uint64_t(got);
        total += uint64_t(got);
        // Counts the bytes actually inflated, before they are written. With a ratio of 100 and a
        // floor of 1,000,000, an entry of 20,000 compressed bytes stops beyond 2,000,000, and one
        // of 1,000 only beyond the floor.
        if (total > limits.totalBytes ||
            (written > limits.ratioFloorBytes && written > compressedSize * limits.ratio)) {
            ok = fail(Failure::Limit);
            break;
        }
        if (!out.write(buffer.data(), size_t(got))) {
            ok = fail(Failure::Write);
            break;
        }
    }
    // minizip compares the CRC only for an entry read to its declared end, so an entry that
    // ends early is caught by its size.
    if (ok && written != declaredSize) ok = fail(Failure::Read);
    // The CRC result comes only from closing the entry. The close stands before the test of ok so
    // that it also runs after an earlier failure.
    if (unzCloseCurrentFile(file) == UNZ_CRCERROR && ok) ok = fail(Failure::Crc);
    // Closing can still report a failed write, so it counts as one, and it comes before the
    // partial file is removed.
    if (!out.close() && ok) ok = fail(Failure::Write);
    if (!ok) std::remove(path.c_str());
    return ok;
}

bool ZipProtocol::unzipFileToAndOverWrite(const std::string& directory, bool /*overwrite*/) {
    failure_ = Failure::None;
    unzFile file = static_cast<unzFile>(archive_);
    if (!file) return fail(Failure::NotOpen);
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(file, &global) != UNZ_OK || global.number_entry > limits.entries ||
        unzGoToFirstFile(file) != UNZ_OK) {
        // `global` starts at zero, so a count that was never read gives Entry rather than Limit.
        bool tooMany = global.number_entry > limits.entries;
        close();
        return fail(tooMany ? Failure::Limit : Failure::Entry);
    }
    bool result = true;
    uint64_t total = 0, count = 0;
    for (;;) {
        // Entries are counted again during the walk, so the limit does not rest on the archive's
        // stated number alone.
        if (++count > limits.entries) {
            result = fail(Failure::Limit);
            break;
        }
        int opened = password.empty() ? unzOpenCurrentFile(file) : unzOpenCurrentFilePassword(file, password.c_str());
        if (opened != UNZ_OK) {
            result = fail(Failure::Entry);
            break;
        }
        unz_file_info64 info;
        std::vector<char> nameBytes;
        // The first call only learns the length of the name; the second fills a buffer with one
        // byte more for the terminator.
        bool named = unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK;
        if (named) {
            nameBytes.assign(info.size_filename + 1, '\0');
            named = unzGetCurrentFileInfo64(file, &info, nameBytes.data(), uLong(nameBytes.size()), nullptr, 0, nullptr,
                                            0) == UNZ_OK;
        }
        std::string name = named ? std::string(nameBytes.data()) : std::string();
        std::string path = named ? PathRule::join(directory, name) : std::string();
        if (path.empty()) {
            // Unreadable or unsafe: skipped, and the extraction fails.
            unzCloseCurrentFile(file);
            result = fail(named ? Failure::Name : Failure::Entry);
        } else if (name.back() == '/' || name.back() == '\\') {
            unZipDirectory(path);
            unzCloseCurrentFile(file);
        } else if (!copyEntry(path, info.compressed_size, info.uncompressed_size, total)) {
            result = false;
            break;
        }
        // Each branch that reaches this point has closed its entry. A skipped name has already set
        // result to false, and later entries cannot turn it back.
        int next = unzGoToNextFile(file);
        if (next == UNZ_END_OF_LIST_OF_FILE) break;
        if (next != UNZ_OK) {
            result = fail(Failure::Read);
            break;
        }
    }
    // An opened archive serves one extraction: another call without unzipOpenFile fails with
    // NotOpen.
    close();
    return result;
}

bool ZipProtocol::unzipDelFile(const std::string& path) {
    auto* files = e2d::FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    return files->removeFile(path);
}
