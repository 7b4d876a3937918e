// Checked file writes and the fault hook of the tests.
#include "storage/FileWrite.h"

#include <cerrno>

namespace {

// Writes files so that a failure is remembered: after a short or refused write, later writes and
// close return false. whole builds on this by filling a ".part" file and renaming it only after a
// good close, so a failure leaves the target as it was. The hook kept here is shared by all
// writers and can refuse a write.
FileWrite::FaultHook& faultHook() {
    static FileWrite::FaultHook hook;
    return hook;
}

}   // namespace

FileWrite::FileWrite(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) openError_ = errno;
}

FileWrite::~FileWrite() {
    if (file_) std::fclose(file_);
}

bool FileWrite::write(const void* data, size_t size) {
    if (!file_ || failed_) return false;
    if (size == 0) return true;
    // The hook gets the bytes written so far, and its refusal looks like a full disk.
    if (faultHook() && !faultHook()(path_, written_)) {
        errno = ENOSPC;
        failed_ = true;
        return false;
    }
    size_t done = std::fwrite(data, 1, size, file_);
    written_ += done;
    failed_ = done != size;
    return !failed_;
}

bool FileWrite::close() {
    if (!file_) return false;
    // fclose flushes buffered data and can itself fail, so its result counts too.
    bool ok = std::fclose(file_) == 0 && !failed_;
    file_ = nullptr;
    return ok;
}

bool FileWrite::whole(const std::string& path, const void* data, size_t size) {
    std::string partial = path + ".part";
    FileWrite out(partial);
    bool ok = out.write(data, size);
    // close stands first so that it runs even after a failed write; the file is then closed before
    // the rename or removal.
    ok = out.close() && ok;
    if (ok && std::rename(partial.c_str(), path.c_str()) == 0) return true;
    std::remove(partial.c_str());
    return false;
}

void FileWrite::setFaultHook(FaultHook hook) { faultHook() = std::move(hook); }
