// The headless driver: script and command-line errors (status 2 with the line number),
// shot size and byte-identical PNGs, and the fields of the scene dump, driven through a
// small demo application by node name and coordinates.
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
#include "desktop/Options.h"
#include "desktop/Script.h"

namespace fs = std::filesystem;
using namespace desktop;

TEST(Script, ParsesEveryCommand) {
    ScriptParse p = parseScript(
        "# comment\n\ntap 10 20\ndown 1 2\nmove 3 4\nup 5 6\nswipe 1 2 3 4\nswipe 1 2 3 4 0.5\n"
        "key back\nkey menu\ntext 你好 world\nwait 0.2\nuntil BookSelf@QuitPop\nuntil X 3\n"
        "shot a.png\ndump d.json\nquit\n");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 15u);
    EXPECT_EQ(p.commands[0].line, 3);
    EXPECT_EQ(p.commands[0].numbers, (std::vector<float>{10, 20}));
    EXPECT_EQ(p.commands[8].text, "你好 world");
    EXPECT_EQ(p.commands[10].text, "BookSelf@QuitPop");
    EXPECT_EQ(p.commands[11].numbers, (std::vector<float>{3}));
}

TEST(Script, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"tap 1 2\njump 3\n", 2, "unknown command 'jump'"},
        {"tap 1\n", 1, "usage: tap X Y"},
        {"\n\ntap 1 two\n", 3, "bad number 'two'"},
        {"key home\n", 1, "key back | key menu"},
        {"wait\n", 1, "wait SECONDS"},
        {"wait -1\n", 1, "negative"},
        {"swipe 1 2 3\n", 1, "swipe X1 Y1 X2 Y2"},
        {"text\n", 1, "text UTF8"},
        {"until\n", 1, "until NODE_NAME"},
        {"shot\n", 1, "shot FILE.png"},
        {"quit now\n", 1, "usage: quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptParse p = parseScript(c.script);
        EXPECT_EQ(p.errorLine, c.line);
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
        EXPECT_NE(p.error.find("line " + std::to_string(c.line)), std::string::npos);
    }
}

TEST(Options, SizesAndModes) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int w, h;
    };
    const Case cases[] = {
        {{}, true, 720, 1280},
        {{"--size", "1080x1920"}, true, 1080, 1920},
        {{"--headless", "--size", "100x100", "--script", "s"}, true, 100, 100},
        {{"--size", "99x100"}, false, 0, 0},
        {{"--size", "100x99"}, false, 0, 0},
        {{"--size", "big"}, false, 0, 0},
        {{"--size", "10x"}, false, 0, 0},
        {{"--size", "-100x200"}, false, 0, 0},
        {{"--size"}, false, 0, 0},
        {{"--headless", "--size", "200x200"}, false, 0, 0},   // no script
        {{"--frobnicate"}, false, 0, 0},
        {{"--clock", "1767225600"}, true, 720, 1280},
        {{"--clock", "yesterday"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        Options o = parseOptions(c.args);
        EXPECT_EQ(o.ok(), c.ok) << o.error;
        if (c.ok) {
            EXPECT_EQ(o.width, c.w);
            EXPECT_EQ(o.height, c.h);
        }
    }
    Options data = parseOptions({"--data", "/tmp/x"});
    EXPECT_EQ(writablePath(data), "/tmp/x/");
    // A relative directory is taken from the current one (never looked up among the assets).
    Options relative = parseOptions({"--data", "d/./e", "--assets", "a"});
    const std::string cwd = fs::current_path().string();
    EXPECT_EQ(writablePath(relative), cwd + "/d/e/");
    EXPECT_EQ(assetDirectory(relative, "/nowhere"), cwd + "/a/");
}

namespace {
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("folivra_driver_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    e2e::DriverRun run(const std::string& script, const std::string& size = "200x300") {
        return e2e::runDriver(DRIVER_DEMO, dir_, script, size, "--assets '" + dir_.string() + "'");
    }
    std::string read(const std::string& name) { return e2e::readFile(dir_ / name); }
    std::pair<int, int> pngSize(const std::string& name) { return e2e::pngSize(dir_ / name); }
    fs::path dir_;
};

using e2e::findNamed;
}  // namespace

TEST_F(DriverTest, ScriptErrorsExitWithStatus2AndTheLine) {
    e2e::DriverRun r = run("wait 0.1\nshot a.png\nfly 1 2\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(":3:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("unknown command 'fly'"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "a.png"));   // nothing ran
    r = run("tap 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(":1:"), std::string::npos) << r.err;
}

TEST_F(DriverTest, BadSizeIsRefused) {
    for (const char* size : {"99x99", "x", "12345678x100"}) {
        SCOPED_TRACE(size);
        e2e::DriverRun r = run("quit\n", size);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("--size"), std::string::npos) << r.err;
    }
}

TEST_F(DriverTest, ShotHasTheFrameSizeAndIsByteIdenticalAcrossRuns) {
    const std::string script = "wait 0.2\ntap 540 960\nwait 0.1\nshot a.png\n";
    ASSERT_EQ(run(script, "1080x1920").status, 0);
    std::string first = read("a.png");
    EXPECT_EQ(pngSize("a.png"), std::make_pair(1080, 1920));
    ASSERT_EQ(run(script, "1080x1920").status, 0);
    EXPECT_TRUE(read("a.png") == first) << "the two shots differ";
    ASSERT_EQ(run("shot b.png\n", "1080x1920").status, 0);
    EXPECT_FALSE(read("b.png") == first) << "before the tap there is no toast";
}

TEST_F(DriverTest, DumpListsTheTreeWithItsFields) {
    // The button is 200x100 centred in the 200x300 frame: (0..200, 100..200).
    e2e::DriverRun r = run("dump before.json\ntap 100 150\nuntil Demo@Tapped 1\ntext 读\ndump after.json\n"
                "key back\nuntil Demo@Back 2\nwait 2.5\ndump later.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    rapidjson::Document before, after, later;
    before.Parse(read("before.json").c_str());
    after.Parse(read("after.json").c_str());
    later.Parse(read("later.json").c_str());
    ASSERT_TRUE(before.IsObject() && after.IsObject() && later.IsObject());

    EXPECT_EQ(before["frame"][0].GetInt(), 200);
    EXPECT_EQ(before["frame"][1].GetInt(), 300);
    EXPECT_FALSE(before["banner"].GetBool());
    EXPECT_FALSE(before["startPage"].GetBool());
    EXPECT_EQ(before["toasts"].Size(), 0u);
    const rapidjson::Value& scene = before["scene"];
    EXPECT_STREQ(scene["class"].GetString(), "Scene");
    EXPECT_EQ(findNamed(scene, "Demo@Tapped"), nullptr);

    const rapidjson::Value* button = findNamed(scene, "Demo@Button");
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ((*button)["class"].GetString(), "MenuItemSprite");
    const auto& box = (*button)["box"];
    EXPECT_DOUBLE_EQ(box[0].GetDouble(), 0);
    EXPECT_DOUBLE_EQ(box[1].GetDouble(), 100);
    EXPECT_DOUBLE_EQ(box[2].GetDouble(), 200);
    EXPECT_DOUBLE_EQ(box[3].GetDouble(), 100);
    for (const char* field : {"position", "size", "anchor", "z", "visible", "color", "opacity", "children"})
        EXPECT_TRUE(button->HasMember(field)) << field;

    const rapidjson::Value* title = findNamed(scene, "Demo@Title");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ((*title)["text"].GetString(), "书架");
    EXPECT_DOUBLE_EQ((*title)["fontSize"].GetDouble(), 40);
    EXPECT_DOUBLE_EQ((*title)["kerning"].GetDouble(), 0);
    EXPECT_NE(std::string((*title)["font"].GetString()).find("wqy-microhei"), std::string::npos);

    ASSERT_NE(findNamed(after["scene"], "Demo@Tapped"), nullptr);
    EXPECT_STREQ(findNamed(after["scene"], "Demo@Title")->operator[]("text").GetString(), "书架读");
    ASSERT_EQ(after["toasts"].Size(), 1u);
    EXPECT_STREQ(after["toasts"][0].GetString(), "tapped");
    ASSERT_NE(findNamed(later["scene"], "Demo@Back"), nullptr);
    EXPECT_EQ(later["toasts"].Size(), 0u);   // the toast's two seconds are over
}

TEST_F(DriverTest, SwipesAndDragsReachTheScreensListener) {
    struct Case {
        const char* script;
        bool swiped;
    };
    const Case cases[] = {
        {"swipe 10 280 150 280 0.2\n", true},
        {"swipe 150 280 10 280\n", false},                  // leftwards
        {"down 10 50\nmove 40 50\nmove 90 50\nup 90 50\n", true},
        {"down 10 50\nup 40 50\n", false},                 // too short
        {"tap 100 150\n", false},                           // the button takes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(run(std::string(c.script) + "dump d.json\n").status, 0);
        rapidjson::Document d;
        d.Parse(read("d.json").c_str());
        ASSERT_TRUE(d.IsObject());
        EXPECT_EQ(findNamed(d["scene"], "Demo@Swiped") != nullptr, c.swiped);
    }
}

TEST_F(DriverTest, UntilWaitsForTheTransitionToEnd) {
    e2e::DriverRun r = run("key menu\nwait 0.1\ndump during.json\nuntil Demo@Second 2\ndump after.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    rapidjson::Document during, after;
    during.Parse(read("during.json").c_str());
    after.Parse(read("after.json").c_str());
    ASSERT_TRUE(during.IsObject() && after.IsObject());
    EXPECT_STREQ(during["scene"]["class"].GetString(), "TransitionSlideInR");
    EXPECT_NE(findNamed(during["scene"], "Demo@Second"), nullptr);   // the incoming scene is listed
    EXPECT_NE(findNamed(during["scene"], "Demo@Screen"), nullptr);   // and the outgoing one
    EXPECT_STREQ(after["scene"]["class"].GetString(), "Scene");
    EXPECT_NE(findNamed(after["scene"], "Demo@Second"), nullptr);
    EXPECT_EQ(findNamed(after["scene"], "Demo@Screen"), nullptr);
}

TEST_F(DriverTest, UntilTimesOutWithStatus1) {
    e2e::DriverRun r = run("until Nowhere 0.2\nshot never.png\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(":1:"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "never.png"));
}
