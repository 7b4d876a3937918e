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

#include "tests/support/Files.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

TEST(Program, HeadlessShotAndDump) {
    support::TempDir folder("program");
    const fs::path& dir = folder.path();
    // Two fresh data directories: both runs start from the same state, and with the same
    // application clock (the shelf orders books by their install times).
    support::Run run{.data = dir / "data1",
                     .script = "wait 0.5\nshot a.png\ndump d.json\n",
                     .size = "1080x1920",
                     .workDir = dir,
                     .assets = std::nullopt,
                     .clock = 1767225600};
    support::RunResult r = support::runProgram(run);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string first = support::readFile(dir / "a.png");
    EXPECT_EQ(support::pngSize(dir / "a.png"), std::make_pair(1080, 1920));
    run.data = dir / "data2";
    r = support::runProgram(run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(support::readFile(dir / "a.png") == first) << "the two shots differ";
    rapidjson::Document d;
    d.Parse(support::readFile(dir / "d.json").c_str());
    ASSERT_TRUE(d.IsObject());
    EXPECT_EQ(d["frame"][0].GetInt(), 1080);
    EXPECT_TRUE(d["scene"].IsObject());
}

// Without its assets the program refuses to start, with a clear message and exit status 2,
// and writes nothing: empty databases made now would stay for every later start.
TEST(Program, RefusesAMissingOrEmptyAssetFolder) {
    support::TempDir folder("noassets");
    const fs::path& dir = folder.path();
    fs::create_directories(dir / "empty");
    for (const std::string& assets : {(dir / "missing").string(), (dir / "empty").string()}) {
        SCOPED_TRACE(assets);
        support::RunResult r = support::runProgram({.script = "quit\n", .workDir = dir, .assets = assets});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("asset folder"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is written";
    }
}
