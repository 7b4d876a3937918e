// The scene dump a driver run writes ("dump FILE.json"), read back for checks: the toasts and
// flags, and the nodes of the scene tree by name, frame, or any test.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

namespace support {

class Dump {
public:
    explicit Dump(const std::filesystem::path& file);
    bool ok() const { return doc_.IsObject() && doc_.HasMember("scene"); }
    const rapidjson::Value& root() const { return doc_; }

    std::vector<std::string> toasts() const;
    bool flag(const char* name) const;

    // Every node (depth first) for which `match` is true.
    std::vector<const rapidjson::Value*> find(const std::function<bool(const rapidjson::Value&)>& match) const;
    std::vector<const rapidjson::Value*> byName(const std::string& name) const;
    std::vector<const rapidjson::Value*> byFrame(const std::string& frame) const;
    std::vector<std::string> texts() const;

    static std::string str(const rapidjson::Value& n, const char* key);
    // Centre of a node's screen box, for "tap X Y".
    static std::pair<float, float> centre(const rapidjson::Value& n);

private:
    rapidjson::Document doc_;
};

// The first node of a tree with that name (depth first); nullptr when absent.
const rapidjson::Value* findNamed(const rapidjson::Value& node, const std::string& name);

}   // namespace support
