/*
 * Reads a font into memory, zips it as a single entry under a ".part" name, and renames the
 * archive once it is complete.
 */
#include "tools/common/TypefacePackage.h"

#include <filesystem>

#include "engine2d/WholeFile.h"
#include "tools/common/ZipWriter.h"

namespace tools {

bool writeTypefacePackage(const std::string& zipPath, const std::string& entryName, const std::string& fontPath) {
    std::string bytes;
    if (!e2d::readWholeFile(fontPath, bytes) || bytes.empty()) return false;

    std::error_code ec;
    const std::filesystem::path target(zipPath);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string partial = zipPath + ".part";
    ZipWriter zip;
    bool ok = zip.open(partial) && zip.addFile(entryName, bytes);
    // close() stands left of && so it runs even after a failed add, releasing the archive before
    // the rename or removal.
    ok = zip.close() && ok;
    if (ok) std::filesystem::rename(partial, zipPath, ec);
    if (!ok || ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}   // namespace tools
