// Reading scene dumps back.
#include "tests/support/SceneDump.h"

#include "tests/support/Files.h"

namespace support {

namespace {

// Adds a node before its children and goes on below a match, so nested matches are all found. The
// pointers lead into the parsed document and hold only while it lives.
void walk(const rapidjson::Value& n, const std::function<bool(const rapidjson::Value&)>& match,
          std::vector<const rapidjson::Value*>& out) {
    if (!n.IsObject()) return;
    if (match(n)) out.push_back(&n);
    if (n.HasMember("children") && n["children"].IsArray())
        for (auto& c : n["children"].GetArray()) walk(c, match, out);
}

}   // namespace

// Text that does not parse leaves the document without an object at its root, so ok() is false and
// the searches come back empty.
Dump::Dump(const std::filesystem::path& file) { doc_.Parse(readFile(file).c_str()); }

std::vector<std::string> Dump::toasts() const {
    std::vector<std::string> out;
    if (ok() && doc_.HasMember("toasts") && doc_["toasts"].IsArray())
        for (auto& t : doc_["toasts"].GetArray())
            if (t.IsString()) out.push_back(t.GetString());
    return out;
}

// A missing flag, or one that is not a boolean, reads as false. Membership is checked first
// because RapidJSON does not allow indexing a key that is absent.
bool Dump::flag(const char* name) const {
    return ok() && doc_.HasMember(name) && doc_[name].IsBool() && doc_[name].GetBool();
}

std::vector<const rapidjson::Value*> Dump::find(const std::function<bool(const rapidjson::Value&)>& match) const {
    std::vector<const rapidjson::Value*> out;
    if (ok()) walk(doc_["scene"], match, out);
    return out;
}

// A node without a name counts as "", so searching for an empty name finds those too.
std::vector<const rapidjson::Value*> Dump::byName(const std::string& name) const {
    return find([&](const rapidjson::Value& n) { return str(n, "name") == name; });
}

std::vector<const rapidjson::Value*> Dump::byFrame(const std::string& frame) const {
    return find([&](const rapidjson::Value& n) { return str(n, "frame") == frame; });
}

std::vector<std::string> Dump::texts() const {
    std::vector<std::string> out;
    // A text that is not a string still takes its place in the list, as "".
    for (auto* n : find([](const rapidjson::Value& v) { return v.HasMember("text"); })) out.push_back(str(*n, "text"));
    return out;
}

std::string Dump::str(const rapidjson::Value& n, const char* key) {
    return n.HasMember(key) && n[key].IsString() ? n[key].GetString() : "";
}

// The box holds left, top, width and height in that order: 10, 20, 100, 40 gives the centre 60,
// 40. The node must have a box with four numbers, as nothing is checked here.
std::pair<float, float> Dump::centre(const rapidjson::Value& n) {
    const auto& b = n["box"];
    return {b[0].GetFloat() + b[2].GetFloat() / 2, b[1].GetFloat() + b[3].GetFloat() / 2};
}

// Unlike Dump::find it stops at the first hit and works on any node, such as a subtree.
const rapidjson::Value* findNamed(const rapidjson::Value& node, const std::string& name) {
    if (!node.IsObject()) return nullptr;
    if (node.HasMember("name") && node["name"].IsString() && name == node["name"].GetString()) return &node;
    if (node.HasMember("children") && node["children"].IsArray())
        for (const auto& child : node["children"].GetArray())
            if (const rapidjson::Value* hit = findNamed(child, name)) return hit;
    return nullptr;
}

}   // namespace support
