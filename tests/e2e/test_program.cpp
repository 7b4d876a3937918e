// The folivra program itself, headless: a 1080x1920 shot has that size and is byte-identical
// across two runs of the same script, and the dump is a JSON object with a scene.
#ifdef FOLIVRA_PROGRAM
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace fs = std::filesystem;

namespace {
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int runProgram(const fs::path& dir, const fs::path& data, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    std::string cmd = "cd " + dir.string() + " && " + FOLIVRA_PROGRAM + " --headless --size 1080x1920 --data " +
                      data.string() + " --script script.txt 2> stderr.txt";
    int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
}  // namespace

TEST(Program, HeadlessShotAndDump) {
    fs::path dir = fs::temp_directory_path() / ("folivra_program_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string script = "wait 0.5\nshot a.png\ndump d.json\n";
    // Two fresh data directories: both runs start from the same state.
    ASSERT_EQ(runProgram(dir, dir / "data1", script), 0) << slurp(dir / "stderr.txt");
    std::string first = slurp(dir / "a.png");
    ASSERT_EQ(runProgram(dir, dir / "data2", script), 0) << slurp(dir / "stderr.txt");
    std::string second = slurp(dir / "a.png");
    ASSERT_GT(first.size(), 24u);
    auto be = [&](size_t at) {
        return (int(uint8_t(first[at])) << 24) | (int(uint8_t(first[at + 1])) << 16) |
               (int(uint8_t(first[at + 2])) << 8) | int(uint8_t(first[at + 3]));
    };
    EXPECT_EQ(be(16), 1080);
    EXPECT_EQ(be(20), 1920);
    EXPECT_EQ(first, second);
    rapidjson::Document d;
    d.Parse(slurp(dir / "d.json").c_str());
    ASSERT_TRUE(d.IsObject());
    EXPECT_EQ(d["frame"][0].GetInt(), 1080);
    EXPECT_TRUE(d["scene"].IsObject());
    fs::remove_all(dir);
}
#endif
