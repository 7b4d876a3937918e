// The default typeface: checked with FreeType, unpacked apart and moved into place.
#include "engine/DefaultTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/ZipProtocol.h"
#include "engine2d/FileUtils.h"
#include "storage/SQLProtocol.h"

namespace {

// Unpacks the default typeface package beside the typeface directory first and moves its files
// in only once the font loads.
bool unpack(const std::string& zipPath, const std::string& typeDir) {
    const std::string staging = typeDir + ".unpack-default/";
    SQLProtocol::removeDirectory(staging);
    ZipProtocol zip;
    bool ok = zip.unzipOpenFile(zipPath) && ZipProtocol::unZipDirectory(staging) &&
              zip.unzipFileToAndOverWrite(staging, true) && DefaultTypeface::loads(staging + DefaultTypeface::kFile);
    std::vector<std::string> names;
    std::error_code ec;
    if (ok)
        for (const auto& entry : std::filesystem::directory_iterator(staging, ec))
            names.push_back(entry.path().filename());
    for (const std::string& name : names)
        ok = std::rename((staging + name).c_str(), (typeDir + name).c_str()) == 0 && ok;
    SQLProtocol::removeDirectory(staging);
    return ok && !ec;
}

}   // namespace

bool DefaultTypeface::loads(const std::string& path) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    bool loads = FT_New_Face(library, path.c_str(), 0, &face) == 0;
    if (loads) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return loads;
}

std::string DefaultTypeface::path() {
    std::string packageDir = SQLProtocol::FileUtils_CreateOfDirectory();
    std::string zipPath = packageDir + "typeface.zip";
    std::string typeDir = SQLProtocol::FileUtils_CreateOfDirectory("typeface");
    std::string result = typeDir + kFile;
    // Every label asks for the path: the font is checked once per run and folder.
    static std::string verified;
    if (verified == result) return result;
    auto* files = e2d::FileUtils::getInstance();
    // A missing file, or one that does not load (cut off by a kill while it was unpacked by an
    // older version, or damaged), is unpacked again.
    if (files->isFileExist(result) && loads(result)) verified = result;
    else if (files->isFileExist(zipPath) && unpack(zipPath, typeDir)) verified = result;
    return result;
}
