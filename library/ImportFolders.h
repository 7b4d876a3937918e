// ImportFolders: where a text import builds its book, and how imports and the clean-up at start
// keep out of each other's way, also between two programs on one data folder. Below the
// package directory P:
//   P + ".import-XXXXXX/"  a book being built; its file ".lock" is locked while the import runs
//   P + ".import.lock"     locked while an import moves its book into place and writes its
//                          shelf row, and while the clean-up runs
// A program that is killed loses its locks, so whatever it left is recognised as left over.
#pragma once
#include <functional>
#include <string>

// Holds P + ".import.lock" from construction to destruction (waiting for another holder).
class ImportLock {
public:
    explicit ImportLock(const std::string& packageDir);
    ~ImportLock();
    ImportLock(const ImportLock&) = delete;
    ImportLock& operator=(const ImportLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A fresh build folder, removed with its content on destruction unless it was moved into place.
class ImportFolder {
public:
    explicit ImportFolder(const std::string& packageDir);
    ~ImportFolder();
    ImportFolder(const ImportFolder&) = delete;
    ImportFolder& operator=(const ImportFolder&) = delete;

    bool ready() const { return lockFd_ >= 0; }
    const std::string& path() const { return path_; }   // ends with "/"
    // Renames the folder to target (no trailing "/"), its lock file left behind. Only while the
    // ImportLock is held. False, and the folder kept, when the rename fails.
    bool moveTo(const std::string& target);

private:
    std::string path_;
    int lockFd_ = -1;
};

namespace ImportFolders {

// Removes the build folders no running import holds, and the folders of imported books
// (names starting with bookPrefix) that keepBook lets go (it answers true for a book with a
// shelf row, and when the shelf cannot tell). Takes the ImportLock.
void removeLeftovers(const std::string& packageDir, const std::string& bookPrefix,
                     const std::function<bool(const std::string& bookID)>& keepBook);

}   // namespace ImportFolders
