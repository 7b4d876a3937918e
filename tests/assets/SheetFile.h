// Reading a generated sprite sheet for the tests: its frames and texture size from the
// ".plist", and the design table of assets/sizes.tsv with the expected pixel sizes.
#pragma once
#include <map>
#include <string>
#include <vector>

struct SheetRect {
    int x = 0, y = 0, w = 0, h = 0;    // the stored part in the texture
    int width = 0, height = 0;         // the whole frame ("sourceSize"; the stored size without it)
    int left = 0, top = 0;             // where the stored part lies in the whole frame
    double offsetX = 0, offsetY = 0;   // "offset": the stored part's centre from the frame's, y up
};

struct SheetFile {
    bool loaded = false;
    std::string texture;         // metadata textureFileName
    int width = 0, height = 0;   // metadata size
    std::map<std::string, SheetRect> frames;
};

// The sheet at path (an absolute ".plist"); loaded is false when it cannot be parsed.
SheetFile readSheet(const std::string& path);

struct DesignSize {
    int width = 0, height = 0;
    std::string kind;
};

// assets/sizes.tsv: frame name -> design size at the large-phone class.
std::map<std::string, DesignSize> readDesignTable();

// A design length scaled to a class (whole pixels, at least one).
int scaledLength(int design, double scale);

struct ClassFiles {
    std::string suffix;
    double scale;
};
const std::vector<ClassFiles>& screenClassFiles();   // ipad, iplus, iphone

// The sheet file (relative to the asset directory, without the class suffix and ".plist")
// that must hold a frame, by the frame name's prefix: "bookself/book" for "book_004.png".
// Empty when no family takes the name.
std::string sheetStemOf(const std::string& frameName);

std::string assetDir();    // FOLIVRA_BINARY_DIR/assets
std::string sourceDir();   // FOLIVRA_SOURCE_DIR
