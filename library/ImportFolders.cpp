// Build folders, the import lock and the clean-up, on flock(2) locks that die with their program.
#include "library/ImportFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kBuildPrefix = ".import-";
constexpr const char* kFolderLock = ".lock";

int openLockFile(const std::string& path) { return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); }

// Whether a running import holds the build folder: its lock file exists and cannot be locked.
bool inUse(const fs::path& folder) {
    const int fd = ::open((folder / kFolderLock).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}   // namespace

ImportLock::ImportLock(const std::string& packageDir) {
    fd_ = openLockFile(packageDir + ".import.lock");
    if (fd_ < 0) return;
    int rc;
    while ((rc = flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

ImportLock::~ImportLock() {
    if (fd_ >= 0) ::close(fd_);   // closing lets go of the lock
}

ImportFolder::ImportFolder(const std::string& packageDir) {
    std::string pattern = packageDir + kBuildPrefix + "XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern + "/";
    lockFd_ = openLockFile(path_ + kFolderLock);
    if (lockFd_ >= 0 && flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

ImportFolder::~ImportFolder() {
    if (!path_.empty()) {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool ImportFolder::moveTo(const std::string& target) {
    // The lock file goes first, as the book folder must not keep it; the ImportLock the caller
    // holds keeps the clean-up away until the rename is done.
    std::remove((path_ + kFolderLock).c_str());
    if (std::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    return true;
}

void ImportFolders::removeLeftovers(const std::string& packageDir, const std::string& bookPrefix,
                                    const std::function<bool(const std::string&)>& keepBook) {
    ImportLock lock(packageDir);
    if (!lock.held()) return;
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& entry : fs::directory_iterator(packageDir, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (!entry.is_directory(typeError) || entry.is_symlink(typeError)) continue;
        if (name.rfind(kBuildPrefix, 0) == 0 ? !inUse(entry.path()) : name.rfind(bookPrefix, 0) == 0 && !keepBook(name))
            leftovers.push_back(entry.path());
    }
    for (const fs::path& folder : leftovers) fs::remove_all(folder, ec);
}
