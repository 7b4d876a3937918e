// File utilities: the writable path, the asset search paths, whole-file reads and writes, and
// the tests and removals of files and directories. Failures answer false or empty; nothing
// throws.
#pragma once
#include <string>
#include <vector>

namespace e2d {

class FileUtils {
public:
    static FileUtils* getInstance();

    std::string getWritablePath() const { return writablePath_; }   // ends with "/"
    void setWritablePath(const std::string& path);                  // adds the "/" if missing

    void setSearchPaths(const std::vector<std::string>& paths);   // asset directories, in order
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // An absolute path is returned as it is; a relative one is looked up in the search paths
    // and the first existing match is returned; "" when none exists.
    std::string fullPathForFilename(const std::string& filename) const;

    std::string getStringFromFile(const std::string& path) const;                // "" on failure
    std::vector<unsigned char> getDataFromFile(const std::string& path) const;   // empty on failure
    bool writeDataToFile(const void* data, size_t size, const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;

    bool isFileExist(const std::string& path) const;   // relative paths go through the search paths
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    bool createDirectory(const std::string& path) const;   // creates missing parents too
    bool removeFile(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;   // recursive
    long getFileSize(const std::string& path) const;       // -1 when missing

private:
    std::string resolve(const std::string& path) const;
    std::string writablePath_ = "./";
    std::vector<std::string> searchPaths_;
};

}   // namespace e2d
