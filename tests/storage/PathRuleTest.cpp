// The path rule for names from outside: which names are safe, which are one plain component,
// how a store name becomes a file name, and joins that would leave their folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "storage/PathRule.h"
#include "tests/storage/TestHome.h"

namespace fs = std::filesystem;

TEST(PathRule, NamesFromOutside) {
    struct Case {
        std::string name;
        bool safe, plain;
    };
    // The explicit length 3 keeps the NUL byte inside the string; a bare literal would end at a
    // and pass both checks.
    const std::vector<Case> cases = {
        {"cover.png", true, true},
        {"text/001.txt", true, false},
        {"a/", true, false},
        {"d\\", true, false},   // a directory entry named with a backslash
        {"a..b", true, true},
        {"..c", true, true},
        {"书名-作者.png", true, true},
        {"😀.txt", true, true},
        {".", true, false},
        {"", false, false},
        {"..", false, false},
        {"../x", false, false},
        {"a/../../x", false, false},
        {"a/..", false, false},
        {"..\\x", false, false},
        {"a\\..\\x", false, false},
        {"/etc/passwd", false, false},
        {"\\abs", false, false},
        {"C:x", false, false},
        {"c:\\y", false, false},
        {std::string("a\0b", 3), false, false},
        {"../../../../../../../../../../../../tmp/pwned.png", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathRule::isSafeName(c.name), c.safe);
        EXPECT_EQ(PathRule::isPlainName(c.name), c.plain);
    }
}

TEST(PathRule, PlainNamesMadeFromStoreText) {
    struct Case {
        std::string text, name;
    };
    // Separators, NUL and each pair of dots turn into underscores one for one, so ../../ gives
    // six. A lone dot stays: in ...-. the first two dots become __ and the third is kept.
    const std::vector<Case> cases = {
        {"论语-孔子", "论语-孔子"}, {"../../FolivraOne-x", "______FolivraOne-x"},
        {"a/b\\c", "a_b_c"},        {std::string("a\0b", 3), "a_b"},
        {"...-.", "__.-."},         {"v1.5-x", "v1.5-x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathRule::plainName(c.text), c.name);
        EXPECT_TRUE(PathRule::isPlainName(c.name)) << c.name;
    }
}

TEST(PathRule, JoinsStayInsideTheirFolder) {
    testhome::Home home(false);
    const std::string dir = home.root + "/book/";
    fs::create_directories(dir + "text");
    fs::create_directories(home.root + "/elsewhere");
    // out looks harmless as text but leads to a sibling folder, so only a check that follows links
    // can refuse out/x. The link in points back inside and must stay usable.
    fs::create_directory_symlink(home.root + "/elsewhere", dir + "out");
    fs::create_directory_symlink(dir + "text", dir + "in");
    struct Case {
        std::string name;
        bool joined;
    };
    const std::vector<Case> cases = {
        {"init.txt", true}, {"text/001.txt", true}, {"new/dir/", true},   {"in/001.txt", true}, {"out/x", false},
        {"out", false},     {".", false},           {"../book/x", false}, {"/tmp/x", false},    {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A join returns the folder and name as written, with links unresolved, and an empty
        // string when refused. The folder therefore has to end in a slash.
        EXPECT_EQ(PathRule::join(dir, c.name), c.joined ? dir + c.name : "");
    }
}
