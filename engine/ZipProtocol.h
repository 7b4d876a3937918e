// ZipProtocol: unpacks one zip archive into a directory, entry by entry (minizip). Each caller
// makes its own extractor for one archive. Entry names go through the path rule (PathRule): a
// name that would land outside the target is never written. Every error is a failure: an entry
// that cannot be opened or read, a CRC mismatch, a short write or a full disk, and an archive
// beyond the unpacking limits (Limits.h: entry count, total size, compression ratio), which are
// checked while inflating so that a bomb stops before it fills the disk.
#pragma once
#include <cstdint>
#include <string>

#include "storage/Limits.h"

// The unpacking limits of one archive.
struct ZipLimits {
    uint64_t entries = Limits::kEntries;
    uint64_t totalBytes = Limits::kUnpackedBytes;
    uint64_t ratio = Limits::kCompressionRatio;
    uint64_t ratioFloorBytes = Limits::kRatioFloorBytes;
};

class ZipProtocol {
public:
    // What ended the last extraction.
    enum class Failure { None, NotOpen, Entry, Name, Limit, Read, Crc, Write };

    ZipProtocol() = default;
    ~ZipProtocol();   // closes the archive if it is still open
    ZipProtocol(const ZipProtocol&) = delete;
    ZipProtocol& operator=(const ZipProtocol&) = delete;

    // Opens the archive and reads its global information; false when it cannot be opened.
    bool unzipOpenFile(const std::string& path);
    // Creates one directory level with mode 0755 under a zero umask; true when it exists
    // afterwards because it was created or was already there. Never creates parents.
    static bool unZipDirectory(const std::string& path);
    // Extracts every entry into directory (ending in "/"), replacing existing files; overwrite
    // is not consulted. Closes the archive. False when the archive is not open or empty, holds
    // more entries than the limit, an entry's name is unsafe or its information unreadable
    // (such entries are skipped and the loop goes on), or an entry fails to open, to inflate,
    // to pass its CRC or to be written, or crosses a size limit (the loop stops there and the
    // entry's partial file is removed). A file whose directory does not exist is skipped
    // without failing, as the package format asks for directory entries.
    bool unzipFileToAndOverWrite(const std::string& directory, bool overwrite);
    // Removes the file when it exists; false otherwise.
    static bool unzipDelFile(const std::string& path);

    Failure failure() const { return failure_; }

    std::string password;   // empty: entries are opened without one
    ZipLimits limits;

private:
    void close();
    bool fail(Failure why);   // records the first failure; always false
    // Copies the open current entry to path; false (partial file removed) on any failure.
    bool copyEntry(const std::string& path, uint64_t compressedSize, uint64_t declaredSize, uint64_t& total);
    void* archive_ = nullptr;   // unzFile
    Failure failure_ = Failure::None;
};
