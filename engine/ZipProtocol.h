// ZipProtocol: unpacks one zip archive into a directory, entry by entry (minizip). Each caller
// makes its own extractor for one archive. Entry names are taken as relative paths below the
// target; a name that is absolute, carries a drive prefix or has a ".." component is never
// written, and the extraction then reports false.
#pragma once
#include <string>

class ZipProtocol {
public:
    ZipProtocol() = default;
    ~ZipProtocol();   // closes the archive if it is still open
    ZipProtocol(const ZipProtocol&) = delete;
    ZipProtocol& operator=(const ZipProtocol&) = delete;

    // Opens the archive and reads its global information; false when it cannot be opened.
    bool unzipOpenFile(const std::string& path);
    // Creates one directory level with mode 0777 under a zero umask; true when it exists afterwards
    // because it was created or was already there. Never creates parents.
    static bool unZipDirectory(const std::string& path);
    // Extracts every entry into directory (ending in "/"), replacing existing files; overwrite is
    // not consulted. False when the archive is not open or empty, an entry cannot be opened (the
    // loop stops there), an entry's information cannot be read, or an entry name is unsafe.
    // A file whose directory does not exist is skipped without failing. Closes the archive.
    bool unzipFileToAndOverWrite(const std::string& directory, bool overwrite);
    // Removes the file when it exists; false otherwise.
    static bool unzipDelFile(const std::string& path);

    // True when an entry name stays inside the target: not absolute, no drive prefix, no ".."
    // component ("/" and "\" both separate).
    static bool isSafeEntryName(const std::string& name);

    std::string password;   // empty: entries are opened without one

private:
    void close();
    void* archive_ = nullptr;   // unzFile
};
