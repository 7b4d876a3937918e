// FileWrite: one file written so that a failure is never taken for success. Every write and
// the close are checked, so a full disk or a broken file system shows in the result. Tests put
// a fault hook in place to make writes fail as a full disk would.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

class FileWrite {
public:
    explicit FileWrite(const std::string& path);   // created or truncated
    ~FileWrite();                                  // closes a file still open (result lost)
    FileWrite(const FileWrite&) = delete;
    FileWrite& operator=(const FileWrite&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    int openError() const { return openError_; }   // errno of a failed open, else 0
    // false on a short write; later writes then fail too.
    bool write(const void* data, size_t size);
    // Flushes and closes; true only when the file opened and every byte reached the file system.
    bool close();

    // The whole buffer into path under a temporary name, renamed into place only when complete;
    // false (and nothing left behind) otherwise.
    static bool whole(const std::string& path, const void* data, size_t size);

    // Test hook: asked before each write with the file's path and the bytes written to it so
    // far; false makes the write fail with ENOSPC. Empty in the program.
    using FaultHook = std::function<bool(const std::string& path, uint64_t written)>;
    static void setFaultHook(FaultHook hook);

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    int openError_ = 0;
    uint64_t written_ = 0;
    bool failed_ = false;
};
