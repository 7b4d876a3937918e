// The window's size and place between runs: the file's text both ways, damaged files, where
// the window opens on the displays of today, and a write that cannot happen.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "desktop/WindowState.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace desktop;
using e2d::WindowGeometry;

// Formatting and parsing are checked as a pair first, then the parser alone on hand-written text.
// A bad size makes the whole text unusable, while a bad or missing place only falls back to
// centred.
TEST(WindowState, TextRoundTripsAndDamageIsForgiven) {
    WindowGeometry g;
    // Each number differs, so two swapped fields would show, and the negative x proves that a sign
    // survives the trip.
    g.x = -40;
    g.y = 25;
    g.width = 450;
    g.height = 800;
    g.fullscreen = true;
    std::optional<WindowGeometry> back = parseWindowState(formatWindowState(g));
    // Must stop the test here: reading through an empty optional below would be undefined.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 25);
    EXPECT_EQ(back->width, 450);
    EXPECT_EQ(back->height, 800);
    EXPECT_TRUE(back->fullscreen);
    // Never set above, so this catches a parser that mixes up the two flags.
    EXPECT_FALSE(back->maximised);

    // x and width are compared only in usable rows; the zeros in the others are fillers.
    struct Case {
        const char* text;
        bool usable;
        int x, width;
    };
    const Case cases[] = {
        {"[window]\nx=10\ny=20\nwidth=300\nheight=500\n", true, 10, 300},
        {"width = 300 \r\nheight=500\r\n", true, WindowGeometry::kCentred, 300},   // no place: centred
        {"x=10\nwidth=300\nheight=500\n", true, WindowGeometry::kCentred, 300},    // half a place: centred
        {"x=10\ny=20\nwidth=300\n", false, 0, 0},                                  // no height
        {"width=0\nheight=500\n", false, 0, 0},                                    // too small
        {"width=99999999\nheight=500\n", false, 0, 0},                             // too large
        {"width=3e2\nheight=500\n", false, 0, 0},
        {"x=1x\ny=2\nwidth=300\nheight=500\nfullscreen=yes\n", true, WindowGeometry::kCentred, 300},
        {"\xff\xfe garbage \x01\n=\n==\nwidth=", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<WindowGeometry> parsed = parseWindowState(c.text);
        ASSERT_EQ(parsed.has_value(), c.usable);
        if (!parsed) continue;
        EXPECT_EQ(parsed->x, c.x);
        EXPECT_EQ(parsed->width, c.width);
        // No row may turn full screen on, not even the one with "fullscreen=yes".
        EXPECT_FALSE(parsed->fullscreen);
    }
}

TEST(WindowState, TheWindowOpensWhereItWasOrCentredToFit) {
    // Side by side, the two cover x from 0 up to 3200, so a saved x of 3500 lies on neither.
    const std::vector<e2d::Rect> two = {{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
    struct Case {
        const char* what;
        std::optional<WindowGeometry> saved;
        std::vector<e2d::Rect> displays;
        WindowGeometry expected;
    };
    auto at = [](int x, int y, int w, int h, bool full = false) {
        WindowGeometry g;
        g.x = x, g.y = y, g.width = w, g.height = h, g.fullscreen = full;
        return g;
    };
    // Short name that keeps the table's rows readable.
    const int C = WindowGeometry::kCentred;
    const Case cases[] = {
        {"first run: scaled down to 95 % of the display", std::nullopt, two, at(C, C, 428, 760)},
        {"first run on a large display: never scaled up", std::nullopt, {{0, 0, 3840, 2160}}, at(C, C, 720, 1280)},
        {"no display known", std::nullopt, {}, at(C, C, 720, 1280)},
        {"back where it was", at(100, 50, 500, 700), two, at(100, 50, 500, 700)},
        {"on the second display", at(1500, 10, 600, 1000), two, at(1500, 10, 600, 1000)},
        {"larger than its display now", at(10, 10, 2000, 2000), two, at(10, 10, 1280, 800)},
        {"its display is gone", at(3500, 10, 600, 1000), two, at(C, C, 428, 760)},
        {"full screen comes back", at(3500, 10, 600, 1000, true), two, at(C, C, 428, 760, true)},
        {"remembered without a place", at(C, C, 500, 700), two, at(C, C, 500, 700)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 720 x 1280 is the size wanted when nothing usable is saved. On the 800 high display 95 %
        // leaves 760, and 720 * 760 / 1280 = 427.5, expected as 428. A saved window on a known
        // display is instead cut to that display's full size, its place kept.
        WindowGeometry g = placeWindow(c.saved, e2d::Size(720, 1280), c.displays);
        EXPECT_EQ(g.x, c.expected.x);
        EXPECT_EQ(g.y, c.expected.y);
        EXPECT_EQ(g.width, c.expected.width);
        EXPECT_EQ(g.height, c.expected.height);
        // Full screen is expected to survive even when the saved place and size are dropped.
        EXPECT_EQ(g.fullscreen, c.expected.fullscreen);
    }
}

TEST(WindowState, SavedInTheXdgConfigFolderAndAFailedWriteKeepsTheOldFile) {
    support::TempDir folder("window");
    const fs::path dir = folder.path() / "config";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards the pointer
    // serves only to tell unset from empty.
    std::string kept = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    std::string path = windowStatePath();
    // EXPECT, not ASSERT, until the variable is restored: an early return would leave it changed
    // for later tests in this process.
    EXPECT_EQ(path, (dir / "folivra/window.ini").string());
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);   // not absolute: ignored, as XDG says
    // Only the tail is compared, since what precedes it depends on the user's home.
    EXPECT_NE(windowStatePath().find("/.config/folivra/window.ini"), std::string::npos);
    if (oldConfig) setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");

    EXPECT_FALSE(loadWindowState(path));   // nothing saved yet
    WindowGeometry g;
    g.x = 5, g.y = 6, g.width = 400, g.height = 700;
    // The test has not made the config folder, so saving has to create the missing directories
    // itself.
    ASSERT_TRUE(saveWindowState(path, g));
    std::optional<WindowGeometry> back = loadWindowState(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 400);
    // A finished save leaves no temporary file behind.
    EXPECT_FALSE(fs::exists(path + ".part"));

    // The folder cannot be written (a directory stands where the temporary file goes).
    fs::create_directories(path + ".part");
    // Differs from the saved 400, so the width read back tells which write reached the file.
    g.width = 999;
    EXPECT_FALSE(saveWindowState(path, g));
    ASSERT_TRUE(loadWindowState(path));
    EXPECT_EQ(loadWindowState(path)->width, 400) << "the old file is whole";
    // An empty path is reported as a failed save.
    EXPECT_FALSE(saveWindowState("", g));
}
