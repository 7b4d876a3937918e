// The folivra program itself, headless: a 1080x1920 shot has that size and is byte-identical
// across two runs of the same script, and the dump is a JSON object with a scene.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "DriverRun.h"

namespace fs = std::filesystem;


TEST(Program, HeadlessShotAndDump) {
    fs::path dir = fs::temp_directory_path() / ("folivra_program_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string script = "wait 0.5\nshot a.png\ndump d.json\n";
    // Two fresh data directories: both runs start from the same state, and with the same
    // application clock (the shelf orders books by their install times).
    const std::string clock = "--clock 1767225600";
    e2e::DriverRun r = e2e::runDriver(FOLIVRA_PROGRAM, dir, script, "1080x1920", clock, dir / "data1");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string first = e2e::readFile(dir / "a.png");
    EXPECT_EQ(e2e::pngSize(dir / "a.png"), std::make_pair(1080, 1920));
    r = e2e::runDriver(FOLIVRA_PROGRAM, dir, script, "1080x1920", clock, dir / "data2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e::readFile(dir / "a.png") == first) << "the two shots differ";
    rapidjson::Document d;
    d.Parse(e2e::readFile(dir / "d.json").c_str());
    ASSERT_TRUE(d.IsObject());
    EXPECT_EQ(d["frame"][0].GetInt(), 1080);
    EXPECT_TRUE(d["scene"].IsObject());
    fs::remove_all(dir);
}

// Without its assets the program refuses to start, with a clear message and exit status 2,
// and writes nothing: empty databases made now would stay for every later start.
TEST(Program, RefusesAMissingOrEmptyAssetFolder) {
    fs::path dir = fs::temp_directory_path() / ("folivra_noassets_" + std::to_string(::getpid()));
    fs::create_directories(dir / "empty");
    for (const std::string& assets : {(dir / "missing").string(), (dir / "empty").string()}) {
        SCOPED_TRACE(assets);
        e2e::DriverRun r = e2e::runDriver(FOLIVRA_PROGRAM, dir, "quit\n", "720x1280", "--assets '" + assets + "'");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("asset folder"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is written";
    }
    fs::remove_all(dir);
}
