/*
 * Reads two tab-separated tables into frame and text records and answers which of them belong
 * together. load takes the sizes first, because each text row is checked against the frame names
 * found there. familyOf ties a frame to its sheet family by name prefix: load rejects names it
 * does not know, and framesOf picks a family's frames with it. framesOf and textsOf return
 * pointers into the table, which hold only until it is loaded again or destroyed.
 */
#include "tools/assetgen/DesignTable.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

// Splits a line at tabs; empty fields are kept.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline yields no field after a final tab, so it is added here: "a", tab, "b", tab gives
    // "a", "b" and an empty field.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

bool isSkipped(const std::string& line) { return line.empty() || line[0] == '#'; }

// Only a backslash followed by n becomes a line break; any other backslash stays as it is.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}   // namespace

const std::vector<ScreenClass>& screenClasses() {
    static const std::vector<ScreenClass> classes = {
        {"ipad", 1536.0 / 1080.0}, {"iplus", 1.0}, {"iphone", 720.0 / 1080.0}};
    return classes;
}

// familyOf refers to these entries by index, so the order here and the numbers there must change
// together. Two families share the folder "bookstore" and differ only in their stem.
const std::vector<Family>& families() {
    static const std::vector<Family> list = {
        {"default", "default"}, {"bookself", "book"},       {"install", "install"},
        {"quit", "quit"},       {"booktype", "booktype"},   {"bookabout", "bookabout"},
        {"readset", "read"},    {"bookstore", "bookstore"}, {"bookstore", "bookclass"}};
    return list;
}

bool familyOf(const std::string& frameName, Family& family) {
    static const std::vector<std::pair<std::string, int>> prefixes = {
        {"default_", 0}, {"book_", 1}, {"install_", 2}, {"quit_", 3},  {"type_", 4},
        {"about_", 5},   {"read_", 6}, {"theme_", 6},   {"store_", 7}, {"class_", 8}};
    for (const auto& [prefix, index] : prefixes) {
        // rfind from position 0 can match only at the start of the name, so a prefix further
        // inside does not count.
        if (frameName.rfind(prefix, 0) == 0) {
            family = families()[index];
            return true;
        }
    }
    return false;
}

// 100 at 1536/1080 is 142.2 and gives 142; 1 at a scale below one half would round to 0 and is
// raised to 1, so that no picture gets an empty side.
int scaled(int designLength, double scale) {
    const long length = std::lround(designLength * scale);
    return length < 1 ? 1 : static_cast<int>(length);
}

std::map<std::string, std::string> parseOptions(const std::string& source) {
    std::map<std::string, std::string> options;
    std::istringstream in(source);
    std::string item;
    while (std::getline(in, item, ';')) {
        // The first '=' splits the item, so a value may hold further ones. A repeated key keeps
        // its last value.
        const auto eq = item.find('=');
        if (eq == std::string::npos) {
            if (!item.empty()) options[item] = "";
        } else {
            options[item.substr(0, eq)] = item.substr(eq + 1);
        }
    }
    return options;
}

bool DesignTable::load(const std::string& sizesPath, const std::string& textsPath, std::string& error) {
    frames_.clear();
    texts_.clear();
    std::ifstream sizes(sizesPath);
    if (!sizes) {
        error = "cannot read " + sizesPath;
        return false;
    }
    std::set<std::string> names;
    std::string line;
    int lineNo = 0;
    while (std::getline(sizes, line)) {
        ++lineNo;
        if (isSkipped(line)) continue;
        const auto f = splitTabs(line);
        FrameSpec spec;
        if (f.size() < 4) {
            error = sizesPath + ":" + std::to_string(lineNo) + ": expected name, width, height, kind";
            return false;
        }
        spec.name = f[0];
        spec.width = std::atoi(f[1].c_str());
        spec.height = std::atoi(f[2].c_str());
        spec.kind = f[3];
        spec.source = f.size() > 4 ? f[4] : "";
        Family family;
        // atoi gives 0 for text that is not a number, so such a field is refused here together
        // with zero and negative sizes.
        if (spec.width <= 0 || spec.height <= 0 || !familyOf(spec.name, family)) {
            error = sizesPath + ":" + std::to_string(lineNo) + ": bad size or unknown family for " + spec.name;
            return false;
        }
        if (!names.insert(spec.name).second) {
            error = sizesPath + ":" + std::to_string(lineNo) + ": " + spec.name + " given twice";
            return false;
        }
        frames_.push_back(spec);
    }
    std::ifstream texts(textsPath);
    if (!texts) {
        error = "cannot read " + textsPath;
        return false;
    }
    lineNo = 0;
    while (std::getline(texts, line)) {
        ++lineNo;
        if (isSkipped(line)) continue;
        const auto f = splitTabs(line);
        if (f.size() < 5 || !names.count(f[0])) {
            error =
                textsPath + ":" + std::to_string(lineNo) + ": expected name, size, colour, y, text of a known frame";
            return false;
        }
        TextSpec spec;
        spec.name = f[0];
        spec.size = std::atof(f[1].c_str());
        spec.colour = f[2];
        const auto comma = f[3].find(',');
        // "0.3,0.7" gives x 0.3, since atof stops at the comma, and y 0.7 from behind it; a plain
        // "0.4" sets y and leaves x at the centre.
        if (comma != std::string::npos) spec.x = std::atof(f[3].c_str());
        spec.y = std::atof(f[3].c_str() + (comma == std::string::npos ? 0 : comma + 1));
        spec.text = unescape(f[4]);
        spec.bold = f.size() > 5 && f[5] == "bold";
        texts_.push_back(spec);
    }
    return true;
}

std::vector<const FrameSpec*> DesignTable::framesOf(const Family& family) const {
    std::vector<const FrameSpec*> list;
    for (const auto& frame : frames_) {
        Family own;
        // Folder and stem must both match, as the folder alone does not tell the two "bookstore"
        // families apart.
        if (familyOf(frame.name, own) && own.folder == family.folder && own.stem == family.stem) list.push_back(&frame);
    }
    return list;
}

std::vector<const TextSpec*> DesignTable::textsOf(const std::string& frameName) const {
    std::vector<const TextSpec*> list;
    for (const auto& text : texts_)
        if (text.name == frameName) list.push_back(&text);
    return list;
}

}   // namespace assetgen
