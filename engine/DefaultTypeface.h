// DefaultTypeface: the typeface of the application's own labels, P + "typeface/hksjt.ttf" (P
// the package directory), unpacked from P + "typeface.zip" when the file is missing or does
// not load as a font. The package is unpacked beside the typeface directory first and its
// files are moved in only once the font loads, so the font in use is never a half-written
// file. A missing or damaged package leaves the directory as it was; the path is answered in
// every case.
#pragma once
#include <string>

class DefaultTypeface {
public:
    static constexpr const char* kFile = "hksjt.ttf";   // the default typeface's file name

    // The default typeface's path, unpacked first when needed (checked once per run and folder).
    static std::string path();
    // True when FreeType opens the file's first face.
    static bool loads(const std::string& path);
};
