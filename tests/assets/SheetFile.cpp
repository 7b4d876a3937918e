/*
 * Turns a sprite sheet's plist and the design table into plain structs, so that tests can compare
 * generated frames with their expected sizes. A frame name leads through its prefix to a sheet
 * stem, and the stem with a class suffix names the plist to read. The design size times that
 * class's scale is then the size the frame should have. Generated sheets are read from the build
 * tree, the design table from the source tree.
 */
#include "tests/assets/SheetFile.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// "{{x,y},{w,h}}" or "{w,h}" -> numbers in order.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::string digits;
    for (char c : text) {
        // A minus sign starts a number, but a decimal point ends one, so this suits whole numbers
        // only.
        if ((c >= '0' && c <= '9') || c == '-') {
            digits += c;
        } else if (!digits.empty()) {
            out.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    // Keeps a last number that no closing brace follows.
    if (!digits.empty()) out.push_back(std::stoi(digits));
    return out;
}

// The value element that follows <key>name</key> in a dict, or an empty node.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    // A plist dict alternates keys and values as siblings, so the node after the matching key is
    // its value.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        if (std::string(key.text().get()) == name) return key.next_sibling();
    return {};
}

}   // namespace

// loaded is set only at the very end. An early return can leave some frames filled in, so callers
// must check loaded first.
SheetFile readSheet(const std::string& path) {
    SheetFile sheet;
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return sheet;
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames");
    pugi::xml_node metadata = valueOf(root, "metadata");
    if (!frames || !metadata) return sheet;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node frame = key.next_sibling();
        if (std::string(frame.name()) != "dict") return sheet;
        const auto rect = numbers(valueOf(frame, "frame").text().get());
        if (rect.size() != 4) return sheet;
        // Without the optional entries below, the whole frame equals the stored part, placed at
        // 0,0.
        SheetRect r{rect[0], rect[1], rect[2], rect[3], rect[2], rect[3]};
        const auto source = numbers(valueOf(frame, "sourceSize").text().get());
        if (source.size() == 2) {
            r.width = source[0];
            r.height = source[1];
        }
        const auto placed = numbers(valueOf(frame, "sourceColorRect").text().get());
        if (placed.size() == 4) {
            r.left = placed[0];
            r.top = placed[1];
        }
        // Offsets can be halves: a part 7 wide at left 1 of a frame 10 wide has its centre at 4.5,
        // not 5, so x is -0.5. A missing entry leaves both at 0.
        const char* offset = valueOf(frame, "offset").text().get();
        std::sscanf(offset, "{%lf,%lf}", &r.offsetX, &r.offsetY);
        sheet.frames[key.text().get()] = r;
    }
    sheet.texture = valueOf(metadata, "textureFileName").text().get();
    const auto size = numbers(valueOf(metadata, "size").text().get());
    if (size.size() != 2) return sheet;
    sheet.width = size[0];
    sheet.height = size[1];
    sheet.loaded = true;
    return sheet;
}

// A missing file gives an empty table, and a repeated name keeps its last line.
std::map<std::string, DesignSize> readDesignTable() {
    std::map<std::string, DesignSize> table;
    std::ifstream in(sourceDir() + "/assets/sizes.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, width, height, kind;
        std::getline(fields, name, '\t');
        std::getline(fields, width, '\t');
        std::getline(fields, height, '\t');
        std::getline(fields, kind, '\t');
        table[name] = {std::atoi(width.c_str()), std::atoi(height.c_str()), kind};
    }
    return table;
}

// Rounds to the nearest pixel, so 3 at 720/1080 gives 2.
int scaledLength(int design, double scale) {
    const long v = std::lround(design * scale);
    return v < 1 ? 1 : static_cast<int>(v);
}

const std::vector<ClassFiles>& screenClassFiles() {
    static const std::vector<ClassFiles> classes = {
        {"ipad", 1536.0 / 1080.0}, {"iplus", 1.0}, {"iphone", 720.0 / 1080.0}};
    return classes;
}

std::string sheetStemOf(const std::string& name) {
    static const std::vector<std::pair<std::string, std::string>> prefixes = {
        {"default_", "default/default"},  {"book_", "bookself/book"},     {"install_", "install/install"},
        {"quit_", "quit/quit"},           {"type_", "booktype/booktype"}, {"about_", "bookabout/bookabout"},
        {"read_", "readset/read"},        {"theme_", "readset/read"},     {"store_", "bookstore/bookstore"},
        {"class_", "bookstore/bookclass"}};
    // Only a match at position 0 counts; no prefix begins another, so their order is free.
    for (const auto& [prefix, stem] : prefixes)
        if (name.rfind(prefix, 0) == 0) return stem;
    return "";
}

std::string assetDir() { return std::string(FOLIVRA_BINARY_DIR) + "/assets"; }

std::string sourceDir() { return FOLIVRA_SOURCE_DIR; }
