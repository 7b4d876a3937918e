// The design table of the sprite sheets: every frame's size at the large-phone class (1080 px
// wide), how it is drawn, and the text pictures. Read from assets/sizes.tsv and
// assets/texts.tsv; the sheets of the other two classes are these sizes scaled.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct FrameSpec {
    std::string name;   // frame name, e.g. "default_001.png"
    int width = 0;      // design size (large-phone class)
    int height = 0;
    std::string kind;     // measure, block, svg, text, svgtext, tile, swatch, sample
    std::string source;   // kind-specific: an SVG file, a "key=value;..." list, ...
};

struct TextSpec {
    std::string name;     // the frame the text belongs to
    double size = 0;      // font size in design pixels
    std::string colour;   // "#rrggbb"
    double x = 0.5;       // centre of the text block as fractions of the frame size;
    double y = 0.5;       // the table gives "y" or "x,y"
    std::string text;     // UTF-8; "\n" separates lines
    bool bold = false;    // optional sixth column "bold"
};

// One sheet family: its folder below the asset directory and its file stem.
struct Family {
    std::string folder;   // "bookself"
    std::string stem;     // "book" -> book_ipad.plist, book_iplus.plist, book_iphone.plist
};

// One screen class: the file suffix and the scale from the design size.
struct ScreenClass {
    std::string suffix;   // "ipad", "iplus", "iphone"
    double scale;
};

const std::vector<ScreenClass>& screenClasses();

// The family of a frame by its name's prefix; false when no family takes the name.
bool familyOf(const std::string& frameName, Family& family);
const std::vector<Family>& families();

// A design length at a scale: rounded to whole pixels, at least 1.
int scaled(int designLength, double scale);

class DesignTable {
public:
    // Reads both tables; false with a message in error when a line is malformed, a name is
    // given twice or a frame belongs to no family.
    bool load(const std::string& sizesPath, const std::string& textsPath, std::string& error);

    const std::vector<FrameSpec>& frames() const { return frames_; }
    std::vector<const FrameSpec*> framesOf(const Family& family) const;
    std::vector<const TextSpec*> textsOf(const std::string& frameName) const;

private:
    std::vector<FrameSpec> frames_;
    std::vector<TextSpec> texts_;
};

// Splits a "key=value;key=value" source into a map.
std::map<std::string, std::string> parseOptions(const std::string& source);

}   // namespace assetgen
