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

#include "desktop/Options.h"
#include "desktop/Script.h"
#include "tests/support/Files.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SceneDump.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace desktop;

// Tests the driver on two levels. The first tests call the script, key and option parsers directly
// and compare their results with tables. The DriverTest cases then start the demo program as a
// separate process in a temporary folder, feed it a script and judge it by its exit status, its
// stderr and the PNG and JSON files it leaves there. Most of those scripts use the demo's node
// names, so a change of a name or position in the demo has to be followed here.
TEST(Script, ParsesEveryCommand) {
    ScriptParse p = parseScript(
        "# comment\n\ntap 10 20\ndown 1 2\nmove 3 4\nup 5 6\nswipe 1 2 3 4\nswipe 1 2 3 4 0.5\n"
        "key back\nkey menu\ntext 你好 world\nwait 0.2\nuntil BookSelf@QuitPop\nuntil X 3\n"
        "shot a.png\ndump d.json\nkey right 3\nkey ctrl+d\nwheel 0 -1 360 640\ndrop /tmp/my book.txt\nquit\n");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 19u);
    EXPECT_EQ(p.commands[0].line, 3);
    EXPECT_EQ(p.commands[0].numbers, (std::vector<float>{10, 20}));
    // The argument is the whole rest of the line, with its inner space; the file name of "drop"
    // below is treated the same way.
    EXPECT_EQ(p.commands[8].text, "你好 world");
    EXPECT_EQ(p.commands[10].text, "BookSelf@QuitPop");
    // "until" takes an optional number after the node name. It lands in numbers, as the next
    // command shows.
    EXPECT_EQ(p.commands[11].numbers, (std::vector<float>{3}));
    EXPECT_EQ(p.commands[14].key, e2d::EventKeyboard::KeyCode::KEY_RIGHT_ARROW);
    EXPECT_EQ(p.commands[14].numbers, (std::vector<float>{3}));   // repeats
    EXPECT_EQ(p.commands[15].modifiers, unsigned(e2d::EventKeyboard::kCtrl));
    EXPECT_EQ(p.commands[16].kind, ScriptCommand::Kind::Wheel);
    EXPECT_EQ(p.commands[16].numbers, (std::vector<float>{0, -1, 360, 640}));
    EXPECT_EQ(p.commands[17].kind, ScriptCommand::Kind::Drop);
    EXPECT_EQ(p.commands[17].text, "/tmp/my book.txt");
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
        {"key hyper\n", 1, "unknown key 'hyper'"},
        {"key ctrl+\n", 1, "unknown key 'ctrl+'"},
        {"key\n", 1, "key NAME [REPEATS]"},
        {"key right -1\n", 1, "bad repeats"},
        {"key right 1.5\n", 1, "bad repeats"},
        {"key right 2 3\n", 1, "key NAME [REPEATS]"},
        {"wheel 0 -1 10\n", 1, "wheel DX DY X Y"},
        {"wait\n", 1, "wait SECONDS"},
        {"wait -1\n", 1, "negative"},
        {"swipe 1 2 3\n", 1, "swipe X1 Y1 X2 Y2"},
        {"text\n", 1, "text UTF8"},
        {"drop  \n", 1, "drop FILE"},
        {"until\n", 1, "until NODE_NAME"},
        {"shot\n", 1, "shot FILE.png"},
        {"quit now\n", 1, "usage: quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptParse p = parseScript(c.script);
        EXPECT_EQ(p.errorLine, c.line);
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
        // The line number must appear in the message text as well as in errorLine.
        EXPECT_NE(p.error.find("line " + std::to_string(c.line)), std::string::npos);
    }
}

// Modifiers are prefixes joined with "+" and may be combined; the last part has to be a key.
// "shift+ctrl" is therefore refused: it ends in a modifier and names no key.
TEST(Script, KeyNamesGiveTheCodeAndModifiers) {
    using Key = e2d::EventKeyboard::KeyCode;
    constexpr unsigned kCtrl = e2d::EventKeyboard::kCtrl, kShift = e2d::EventKeyboard::kShift;
    struct Case {
        const char* name;
        Key code;
        unsigned modifiers;
    };
    const Case cases[] = {
        {"back", Key::KEY_BACK, 0},
        {"menu", Key::KEY_MENU, 0},
        {"right", Key::KEY_RIGHT_ARROW, 0},
        {"left", Key::KEY_LEFT_ARROW, 0},
        {"up", Key::KEY_UP_ARROW, 0},
        {"down", Key::KEY_DOWN_ARROW, 0},
        {"pagedown", Key::KEY_PG_DOWN, 0},
        {"pageup", Key::KEY_PG_UP, 0},
        {"space", Key::KEY_SPACE, 0},
        {"shift+space", Key::KEY_SPACE, kShift},
        {"enter", Key::KEY_ENTER, 0},
        {"f11", Key::KEY_F11, 0},
        {"ctrl+=", Key::KEY_EQUAL, kCtrl},
        {"ctrl+-", Key::KEY_MINUS, kCtrl},
        {"ctrl+d", e2d::EventKeyboard::letter('d'), kCtrl},
        {"ctrl+f", e2d::EventKeyboard::letter('f'), kCtrl},
        {"ctrl+shift+=", Key::KEY_EQUAL, kCtrl | kShift},
        {"j", e2d::EventKeyboard::letter('j'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Key code = Key::KEY_NONE;
        // Starting from 99 shows that the parser really writes the modifiers, even when the result
        // is 0.
        unsigned modifiers = 99;
        ASSERT_TRUE(parseKeyName(c.name, code, modifiers));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(modifiers, c.modifiers);
    }
    Key code;
    unsigned modifiers;
    for (const char* bad : {"", "ctrl", "ctrl+", "shift+ctrl", "jj", "f13", "1", "alt+d"})
        EXPECT_FALSE(parseKeyName(bad, code, modifiers)) << bad;
}

TEST(Options, SizesAndModes) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int w, h;
    };
    // The smallest side accepted is 100, so 99 fails for either dimension. Rows that do not give a
    // size expect the default of 720x1280. The zeros in failing rows are fillers that are not
    // compared.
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
        {{"--help"}, true, 720, 1280},
        {{"--version"}, true, 720, 1280},
        {{"-x"}, false, 0, 0},
        {{"book.txt", "--size", "1080x1920"}, true, 1080, 1920},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        Options o = parseOptions(c.args);
        EXPECT_EQ(o.ok(), c.ok) << o.error;
        // Width and height mean something only after a successful parse, so failing rows stop at
        // the error check.
        if (c.ok) {
            EXPECT_EQ(o.width, c.w);
            EXPECT_EQ(o.height, c.h);
        }
    }
    // A lone "-" counts as a file name. "--" ends the options and is dropped itself, so the two
    // names after it are kept although they start with dashes.
    Options files = parseOptions({"a.txt", "--data", "/tmp/d", "-", "--", "--b.txt", "-c.txt"});
    EXPECT_EQ(files.files, (std::vector<std::string>{"a.txt", "-", "--b.txt", "-c.txt"}));
    EXPECT_TRUE(parseOptions({"--headless", "--help"}).help) << "help wins over an incomplete command line";
    // The help names every option, one a line.
    for (const char* option :
         {"--size", "--data", "--assets", "--headless", "--script", "--clock", "--help", "--version"})
        EXPECT_NE(usage().find(std::string("\n  ") + option + " "), std::string::npos) << option;

    Options data = parseOptions({"--data", "/tmp/x"});
    // The returned directory ends in a slash, so a file name can be appended directly.
    EXPECT_EQ(writablePath(data), "/tmp/x/");
    // A relative directory is taken from the current one (never looked up among the assets).
    Options relative = parseOptions({"--data", "d/./e", "--assets", "a"});
    const std::string cwd = fs::current_path().string();
    // The "." component is removed as well: "d/./e" becomes "d/e" below the current directory.
    EXPECT_EQ(writablePath(relative), cwd + "/d/e/");
    EXPECT_EQ(assetDirectory(relative, "/nowhere"), cwd + "/a/");

    // Without --assets: found beside the program, installed or in the build tree.
    support::TempDir tree("assets");
    const fs::path& root = tree.path();
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/folivra/assets");
    fs::create_directories(root / "build/desktop");
    fs::create_directories(root / "build/assets");
    // Both layouts are found relative to the program's own folder: usr/bin leads to
    // usr/share/folivra/assets, and build/desktop leads to the assets folder next to it.
    EXPECT_EQ(assetDirectory(Options{}, (root / "usr/bin").string()), (root / "usr/share/folivra/assets/").string());
    EXPECT_EQ(assetDirectory(Options{}, (root / "build/desktop").string()), (root / "build/assets/").string());
    // An empty string reports that no asset directory was found.
    EXPECT_EQ(assetDirectory(Options{}, (root / "nowhere").string()), "");
}

namespace {
// GoogleTest builds a new fixture object for each test, so every test starts with its own empty
// folder. Several runs inside one test share that folder, and a later run can overwrite the files
// of an earlier one.
class DriverTest : public ::testing::Test {
protected:
    // The demo driver on this test's folder, which is also its asset folder.
    support::RunResult run(const std::string& script, const std::string& size = "200x300",
                           const std::string& extra = "") {
        return support::runProgram(
            {.script = script, .size = size, .workDir = dir_, .program = DRIVER_DEMO, .assets = dir_, .extra = extra});
    }
    std::string read(const std::string& name) { return support::readFile(dir_ / name); }
    std::pair<int, int> pngSize(const std::string& name) { return support::pngSize(dir_ / name); }
    support::TempDir folder_{"driver"};
    // This refers into folder_ and therefore has to be declared after it, since members are
    // initialised in the order of their declaration.
    const fs::path& dir_ = folder_.path();
};

using support::findNamed;
}   // namespace

TEST_F(DriverTest, ScriptErrorsExitWithStatus2AndTheLine) {
    support::RunResult r = run("wait 0.1\nshot a.png\nfly 1 2\n");
    EXPECT_EQ(r.status, 2);
    // The error sits on the third line, and the message carries that number between colons.
    EXPECT_NE(r.err.find(":3:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("unknown command 'fly'"), std::string::npos) << r.err;
    // The shot stands before the faulty line, so its absence shows that the whole script is parsed
    // before the first command runs.
    EXPECT_FALSE(fs::exists(dir_ / "a.png"));   // nothing ran
    r = run("tap 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(":1:"), std::string::npos) << r.err;
}

TEST_F(DriverTest, BadSizeIsRefused) {
    // One size is too small, one is not a size at all and one is far too wide.
    for (const char* size : {"99x99", "x", "12345678x100"}) {
        SCOPED_TRACE(size);
        support::RunResult r = run("quit\n", size);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("--size"), std::string::npos) << r.err;
    }
}

TEST_F(DriverTest, ShotHasTheFrameSizeAndIsByteIdenticalAcrossRuns) {
    // (540, 960) is the centre of the frame, where the demo's button lies, so the picture includes
    // the toast.
    const std::string script = "wait 0.2\ntap 540 960\nwait 0.1\nshot a.png\n";
    ASSERT_EQ(run(script, "1080x1920").status, 0);
    std::string first = read("a.png");
    EXPECT_EQ(pngSize("a.png"), std::make_pair(1080, 1920));
    ASSERT_EQ(run(script, "1080x1920").status, 0);
    // EXPECT_TRUE keeps a difference from printing two whole PNG files.
    EXPECT_TRUE(read("a.png") == first) << "the two shots differ";
    ASSERT_EQ(run("shot b.png\n", "1080x1920").status, 0);
    // A picture taken without the tap must differ; otherwise the equality above could hold for a
    // driver that draws the same image whatever happens.
    EXPECT_FALSE(read("b.png") == first) << "before the tap there is no toast";
}

TEST_F(DriverTest, DumpListsTheTreeWithItsFields) {
    // The button is 200x100 centred in the 200x300 frame: (0..200, 100..200).
    support::RunResult r =
        run("dump before.json\ntap 100 150\nuntil Demo@Tapped 1\ntext 读\ndump after.json\n"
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
    // The marker must be absent before the tap, or finding it afterwards would prove nothing.
    EXPECT_EQ(findNamed(scene, "Demo@Tapped"), nullptr);

    const rapidjson::Value* button = findNamed(scene, "Demo@Button");
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ((*button)["class"].GetString(), "MenuItemSprite");
    // The box is x, y, width and height, so the button runs from 100 to 200 vertically.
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
    // The text typed after the tap has been appended to the title by the demo's text listener.
    EXPECT_STREQ(findNamed(after["scene"], "Demo@Title")->operator[]("text").GetString(), "书架读");
    ASSERT_EQ(after["toasts"].Size(), 1u);
    EXPECT_STREQ(after["toasts"][0].GetString(), "tapped");
    ASSERT_NE(findNamed(later["scene"], "Demo@Back"), nullptr);
    EXPECT_EQ(later["toasts"].Size(), 0u);   // the toast's two seconds are over
}

// The demo adds its node for a drag of more than 50 units to the right. The drags run at heights
// 280 and 50, outside the button's band from 100 to 200, so they reach the screen's own listener.
TEST_F(DriverTest, SwipesAndDragsReachTheScreensListener) {
    struct Case {
        const char* script;
        bool swiped;
    };
    // The horizontal distances in order are 140, -140, 80 and 30; the tap does not move at all.
    // Only the first and third pass the limit of 50.
    const Case cases[] = {
        {"swipe 10 280 150 280 0.2\n", true},
        {"swipe 150 280 10 280\n", false},   // leftwards
        {"down 10 50\nmove 40 50\nmove 90 50\nup 90 50\n", true},
        {"down 10 50\nup 40 50\n", false},   // too short
        {"tap 100 150\n", false},            // the button takes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Every case starts the program anew, so a node added by one drag cannot be seen in the
        // next case.
        ASSERT_EQ(run(std::string(c.script) + "dump d.json\n").status, 0);
        rapidjson::Document d;
        d.Parse(read("d.json").c_str());
        ASSERT_TRUE(d.IsObject());
        EXPECT_EQ(findNamed(d["scene"], "Demo@Swiped") != nullptr, c.swiped);
    }
}

// The new scene's node is in the tree from early in the slide, so finding the name is not enough
// for "until". It returns only when the transition is over, as the plain Scene in the second dump
// shows.
TEST_F(DriverTest, UntilWaitsForTheTransitionToEnd) {
    support::RunResult r = run("key menu\nwait 0.1\ndump during.json\nuntil Demo@Second 2\ndump after.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    rapidjson::Document during, after;
    during.Parse(read("during.json").c_str());
    after.Parse(read("after.json").c_str());
    ASSERT_TRUE(during.IsObject() && after.IsObject());
    // The first dump is taken 0.1 seconds into a slide of 0.5 seconds, so the running scene is
    // still the transition itself.
    EXPECT_STREQ(during["scene"]["class"].GetString(), "TransitionSlideInR");
    EXPECT_NE(findNamed(during["scene"], "Demo@Second"), nullptr);   // the incoming scene is listed
    EXPECT_NE(findNamed(during["scene"], "Demo@Screen"), nullptr);   // and the outgoing one
    EXPECT_STREQ(after["scene"]["class"].GetString(), "Scene");
    EXPECT_NE(findNamed(after["scene"], "Demo@Second"), nullptr);
    EXPECT_EQ(findNamed(after["scene"], "Demo@Screen"), nullptr);
}

// The script walks through keys with modifiers, a held key, the wheel and F11. Everything the
// screen hears before the first F11 ends up in the demo's input label, where the exact order can
// be compared.
TEST_F(DriverTest, KeysWheelAndFullScreenReachTheirPlaces) {
    support::RunResult r =
        run("dump before.json\nkey ctrl+d\nkey right 2\nkey shift+space\nwheel 0 -1 100 150\n"
            "wheel 0 0 1 1\nkey f11\ndump full.json\nkey f11 3\ndump windowed.json\n"
            "key menu\nuntil Demo@Second 2\ndump second.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    rapidjson::Document before, full, windowed, second;
    before.Parse(read("before.json").c_str());
    full.Parse(read("full.json").c_str());
    windowed.Parse(read("windowed.json").c_str());
    second.Parse(read("second.json").c_str());
    ASSERT_TRUE(before.IsObject() && full.IsObject() && windowed.IsObject() && second.IsObject());
    EXPECT_STREQ(before["title"].GetString(), "Folivra");
    EXPECT_FALSE(before["fullscreen"].GetBool());
    // A held key: one press, its repeats, one release; F11 never reaches the screen.
    const rapidjson::Value* input = findNamed(full["scene"], "Demo@Input");
    ASSERT_NE(input, nullptr);
    // "key right 2" gives the first press, two repeats marked r and one release. The wheel turn of
    // 0 0 leaves no entry, and neither does F11.
    EXPECT_STREQ((*input)["text"].GetString(),
                 "down 103c;up 103c;down 27;down 27r;down 27r;up 27;down 40s;up 40s;wheel 0 -1 at 100,150;");
    EXPECT_TRUE(full["fullscreen"].GetBool());
    // "key f11 3" is one press with three repeats. Only the press toggles, taking the window out
    // of full screen; if repeats toggled too, the four changes would end in full screen again.
    EXPECT_FALSE(windowed["fullscreen"].GetBool()) << "repeats of F11 do not toggle again";
    for (const rapidjson::Document* d : {&full, &windowed}) {
        // The frame keeps the size given on the command line in either mode.
        EXPECT_EQ((*d)["frame"][0].GetInt(), 200);
        EXPECT_EQ((*d)["frame"][1].GetInt(), 300);
    }
    EXPECT_STREQ(second["title"].GetString(), "Second") << "a scene's title is the window's";
}

TEST_F(DriverTest, HelpVersionUnknownOptionsAndFiles) {
    // Starts the program with just the given arguments, because the fixture's run() also passes a
    // script and a size. stdout is captured here as well, since help and version are printed
    // there.
    auto program = [&](const std::string& args) {
        std::ostringstream cmd;
        cmd << "'" << DRIVER_DEMO << "' " << args << " > '" << (dir_ / "out.txt").string() << "' 2> '"
            << (dir_ / "err.txt").string() << "'";
        int raw = std::system(cmd.str().c_str());
        // std::system returns a wait status that has to be decoded. A program that did not exit
        // normally gives -1, which matches none of the expected values.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(program("--help"), 0);
    EXPECT_NE(read("out.txt").find("--headless"), std::string::npos);
    EXPECT_EQ(program("--version"), 0);
    // The output has to begin with the program's name and a space; rfind with position 0 looks
    // nowhere else.
    EXPECT_EQ(read("out.txt").rfind("folivra ", 0), 0u) << read("out.txt");
    EXPECT_EQ(program("--frobnicate"), 2);
    EXPECT_NE(read("err.txt").find("unknown option '--frobnicate'"), std::string::npos);
    EXPECT_NE(read("err.txt").find("--version"), std::string::npos) << "the help follows";
    // The shell empties out.txt at each start, so this shows that the refused option printed
    // nothing on stdout.
    EXPECT_TRUE(read("out.txt").empty());

    // A file to open: not yet a feature, and said so.
    support::RunResult r = run("dump d.json\n", "200x300", "'my book.txt'");
    // A file argument does not stop the run: the script is still carried out and the status is 0.
    // The inner quotes keep the name with its space together as one argument.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("not available yet: my book.txt"), std::string::npos) << r.err;
    rapidjson::Document d;
    d.Parse(read("d.json").c_str());
    ASSERT_TRUE(d.IsObject());
    ASSERT_EQ(d["toasts"].Size(), 1u);
    // The user is told through a toast as well as on stderr.
    EXPECT_STREQ(d["toasts"][0].GetString(), "暂不支持导入文本文件");
}

// A condition that does not come true in time ends the run with status 1, which sets it apart from
// the 2 of a faulty script or command line. The message names the line that was waiting, and the
// commands after it are not carried out.
TEST_F(DriverTest, UntilTimesOutWithStatus1) {
    support::RunResult r = run("until Nowhere 0.2\nshot never.png\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(":1:"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "never.png"));
}
