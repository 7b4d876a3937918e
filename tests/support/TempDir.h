// A fresh folder below the system's temporary folder for one test or fixture: its name is
// unique to the process and the call (mkdtemp), so concurrent runs never share one, and it is
// removed with everything in it when the object goes, unless FOLIVRA_KEEP_E2E is set (to look
// at the screenshots, dumps and databases a run left).
#pragma once
#include <filesystem>
#include <string>

namespace support {

class TempDir {
public:
    // "folivra-TAG-XXXXXX"; throws std::runtime_error when no folder can be made.
    explicit TempDir(const std::string& tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The path of a file in the folder, as text.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file below the folder (making its parent folders).
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

}   // namespace support
