// Deterministic zip writing on minizip's zip.h.
#include "tools/common/ZipWriter.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <cstring>

namespace tools {

namespace {

// MS-DOS attribute of a directory, and the Unix mode bits in the high word of the external
// attributes (minizip records "made by" 0 = MS-DOS, readers use the low byte).
constexpr unsigned long kDirectoryAttribute = 0x10;

zip_fileinfo fixedInfo(bool directory) {
    zip_fileinfo info;
    std::memset(&info, 0, sizeof info);
    info.tmz_date.tm_mday = 1;
    // Months count from 0, so this is January, while the day counts from 1.
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_year = 1980;
    // A zero dosDate makes minizip take the stamp from tmz_date.
    info.dosDate = 0;
    info.internal_fa = 0;
    info.external_fa = directory ? kDirectoryAttribute : 0;
    return info;
}

}   // namespace

// Closes an archive abandoned before close(); the result is dropped, so only close() can tell
// whether the file is complete.
ZipWriter::~ZipWriter() {
    if (zip_) zipClose(static_cast<zipFile>(zip_), nullptr);
}

bool ZipWriter::open(const std::string& path) {
    // An archive already open is left untouched; after close() the same object can open another,
    // with the failure flag starting afresh.
    if (zip_) return false;
    zip_ = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    failed_ = zip_ == nullptr;
    return !failed_;
}

bool ZipWriter::addDirectory(const std::string& name) {
    if (name.empty() || name.back() != '/') {
        // A bad name spoils the whole archive, so close() reports it even if this result is
        // ignored.
        failed_ = true;
        return false;
    }
    return addEntry(name, std::string(), true, 0);
}

bool ZipWriter::addFile(const std::string& name, const std::string& bytes, int level) {
    return addEntry(name, bytes, false, level);
}

bool ZipWriter::addEntry(const std::string& name, const std::string& bytes, bool directory, int level) {
    // Failure is sticky: after one failed step no further entry is written.
    if (!zip_ || failed_) {
        failed_ = true;
        return false;
    }
    zipFile zf = static_cast<zipFile>(zip_);
    zip_fileinfo info = fixedInfo(directory);
    const bool stored = directory || level == 0;
    int rc = zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, stored ? 0 : Z_DEFLATED,
                                 stored ? 0 : level);
    if (rc == ZIP_OK && !bytes.empty()) rc = zipWriteInFileInZip(zf, bytes.data(), static_cast<unsigned>(bytes.size()));
    // The entry is closed even when the write failed, and its own result counts because closing
    // flushes the remaining compressed data.
    const int closeRc = zipCloseFileInZip(zf);
    if (rc != ZIP_OK || closeRc != ZIP_OK) failed_ = true;
    return !failed_;
}

bool ZipWriter::close() {
    if (!zip_) return false;
    const int rc = zipClose(static_cast<zipFile>(zip_), nullptr);
    // Cleared even when closing failed, so the destructor does not close the same handle twice.
    zip_ = nullptr;
    if (rc != ZIP_OK) failed_ = true;
    return !failed_;
}

}   // namespace tools
