// Writes zip archives whose bytes depend only on what is added: every entry carries the same
// fixed time stamp (1980-01-01 00:00) and no extra fields, so a rebuild of the same content is
// byte-identical. Entries are stored in the order they are added.
#pragma once
#include <string>

namespace tools {

class ZipWriter {
public:
    ZipWriter() = default;
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Creates (or truncates) the archive at path. False when the file cannot be created.
    bool open(const std::string& path);
    // A directory entry; name must end with "/". Stored, no data.
    bool addDirectory(const std::string& name);
    // A file entry deflated at the given zlib level (0 stores it uncompressed).
    bool addFile(const std::string& name, const std::string& bytes, int level = 6);
    // Finishes the archive. False when this or any earlier step failed (the file is then
    // incomplete and should be thrown away).
    bool close();

private:
    bool addEntry(const std::string& name, const std::string& bytes, bool directory, int level);

    void* zip_ = nullptr;
    bool failed_ = false;
};

}   // namespace tools
