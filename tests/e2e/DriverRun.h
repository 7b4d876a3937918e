// Running the headless driver from a test: writes a script into a directory, runs a program
// (the folivra program, or the driver's demo) there with its own data directory, and reads
// back what it wrote. Header-only so that every end-to-end test can use it.
#pragma once
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <rapidjson/document.h>

namespace e2e {

struct DriverRun {
    int status = -1;     // the exit status; -1 when the program did not exit normally
    std::string err;     // what it wrote on stderr
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `program --headless --size SIZE --script script.txt --data DATA EXTRA` in `dir`
// (relative shot and dump files land there). `data` defaults to dir/data.
inline DriverRun runDriver(const std::string& program, const std::filesystem::path& dir, const std::string& script,
                           const std::string& size = "720x1280", const std::string& extra = "",
                           std::filesystem::path data = {}) {
    if (data.empty()) data = dir / "data";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    std::string cmd = "cd '" + dir.string() + "' && '" + program + "' --headless --size " + size +
                      " --script script.txt --data '" + data.string() + "' " + extra + " 2> stderr.txt";
    int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir / "stderr.txt")};
}

// Width and height of a PNG file from its IHDR chunk; {0, 0} when it is no PNG.
inline std::pair<int, int> pngSize(const std::filesystem::path& path) {
    std::string b = readFile(path);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t at) {
        return (int(uint8_t(b[at])) << 24) | (int(uint8_t(b[at + 1])) << 16) | (int(uint8_t(b[at + 2])) << 8) |
               int(uint8_t(b[at + 3]));
    };
    return {be(16), be(20)};
}

// The first node of a dump's tree with that name (depth first); nullptr when absent.
inline const rapidjson::Value* findNamed(const rapidjson::Value& node, const std::string& name) {
    if (!node.IsObject()) return nullptr;
    if (node.HasMember("name") && name == node["name"].GetString()) return &node;
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray())
            if (const rapidjson::Value* hit = findNamed(child, name)) return hit;
    return nullptr;
}

}  // namespace e2e
