// `cmake --install` into a temporary prefix, as a user or a packager runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include "tests/support/E2E.h"

namespace {

namespace fs = std::filesystem;

using support::pngSize;
using support::shell;

// Installs the build tree once for the whole suite and checks the result as a user would find it:
// files in place, metadata that passes the desktop tools, programs that run from the prefix. The
// suite setup leaves the prefix and the exit status in static members, and SetUp turns a failed
// install into a failure of each test, with the log as its message. The tests read the tree under
// usr() and write their logs beside it or in a directory of their own, so they do not depend on
// each other's order.
class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = std::make_unique<support::TempDir>("install");
        std::ostringstream cmd;
        // The log goes beside usr, not into it, so it never counts as an installed file. The paths
        // are quoted because a build directory may contain spaces.
        cmd << "'" << CMAKE_PROGRAM << "' --install '" << FOLIVRA_BINARY_DIR << "' --prefix '"
            << (prefix_->path() / "usr").string() << "' > '" << (prefix_->path() / "install.log").string() << "' 2>&1";
        status_ = shell(cmd.str());
    }
    static void TearDownTestSuite() { prefix_.reset(); }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so one broken install is not
    // reported as dozens of missing files.
    void SetUp() override { ASSERT_EQ(status_, 0) << support::readFile(prefix_->path() / "install.log"); }
    static fs::path usr() { return prefix_->path() / "usr"; }

    // Set only between the suite's setup and teardown; usr() dereferences it and must not be
    // called outside that span.
    static inline std::unique_ptr<support::TempDir> prefix_;
    // Starts as a failure, so the tests can pass only after an install has really returned 0.
    static inline int status_ = -1;
};

TEST_F(Install, EveryFileIsInItsPlace) {
    const char* files[] = {
        "bin/folivra",
        "bin/folivra-store",
        "share/applications/com.tavrelo.Folivra.desktop",
        "share/metainfo/com.tavrelo.Folivra.metainfo.xml",
        "share/icons/hicolor/scalable/apps/com.tavrelo.Folivra.svg",
        "share/icons/hicolor/256x256/apps/com.tavrelo.Folivra.png",
        "share/folivra/assets/FolivraOne.db",
        "share/folivra/assets/FolivraBook.db",
        "share/folivra/assets/typeface.zip",
        "share/folivra/assets/books/lunyu.zip",
        "share/folivra/assets/default/default_slider.png",
        "share/folivra/store/catalog.json",
        "share/folivra/store/promo/push.html",
        "share/folivra/store/shucheng/typeface/uming.zip",
    };
    // EXPECT rather than ASSERT, so that one run names every missing file.
    for (const char* f : files) EXPECT_TRUE(fs::is_regular_file(usr() / f)) << f;
    for (const char* program : {"bin/folivra", "bin/folivra-store"})
        EXPECT_NE(fs::status(usr() / program).permissions() & fs::perms::owner_exec, fs::perms::none) << program;
    // Every sheet the build drew, and nothing of the build's own bookkeeping.
    size_t sheets = 0;
    for (const auto& entry : fs::recursive_directory_iterator(support::assetsDir())) {
        std::string name = entry.path().filename().string();
        // The path below the asset directory is kept: default/x.plist there must be
        // share/folivra/assets/default/x.plist in the prefix.
        fs::path installed = usr() / "share/folivra/assets" / fs::relative(entry.path(), support::assetsDir());
        if (name[0] == '.') {
            EXPECT_FALSE(fs::exists(installed)) << installed;
        } else if (entry.is_regular_file()) {
            EXPECT_TRUE(fs::is_regular_file(installed)) << installed;
            // The comparison adds 1 for a sheet and 0 for any other file.
            sheets += entry.path().extension() == ".plist";
        }
    }
    // The exact count catches an asset directory that is empty or half drawn, for which the loop
    // above would pass with little to check. A change in the number of sheets has to be made here
    // too.
    EXPECT_EQ(sheets, 27u);
    EXPECT_FALSE(fs::exists(usr() / "share/folivra/store/CMakeFiles")) << "only the catalogue, not the build's files";
    EXPECT_EQ(pngSize(usr() / "share/icons/hicolor/256x256/apps/com.tavrelo.Folivra.png"), std::make_pair(256, 256));
    std::string svg = support::readFile(usr() / "share/icons/hicolor/scalable/apps/com.tavrelo.Folivra.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos) << "a square icon";
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "drawn as shapes, not a picture inside";
}

TEST_F(Install, TheDesktopEntryAndMetainfoAreValid) {
    std::string entry = support::readFile(usr() / "share/applications/com.tavrelo.Folivra.desktop");
    // The newline put before each text ties it to the start of a line, so TryExec= cannot pass for
    // Exec=. Only the beginning of the line is compared, which leaves the Chinese name open.
    for (const char* line : {"Exec=folivra %F", "Icon=com.tavrelo.Folivra", "Categories=Office;Viewer;",
                             "MimeType=text/plain;", "Name=Folivra", "Name[zh_CN]="})
        EXPECT_NE(entry.find(std::string("\n") + line), std::string::npos) << line;
    fs::path log = prefix_->path() / "validate.log";
    EXPECT_EQ(shell("desktop-file-validate '" + (usr() / "share/applications/com.tavrelo.Folivra.desktop").string() +
                    "' > '" + log.string() + "' 2>&1"),
              0)
        << support::readFile(log);
    // --no-net keeps the validator off the network, so the result does not depend on a connection.
    // The log of the check before is overwritten, which is fine because a failure message is built
    // at once.
    EXPECT_EQ(
        shell("appstreamcli validate --no-net '" +
              (usr() / "share/metainfo/com.tavrelo.Folivra.metainfo.xml").string() + "' > '" + log.string() + "' 2>&1"),
        0)
        << support::readFile(log);
    std::string metainfo = support::readFile(usr() / "share/metainfo/com.tavrelo.Folivra.metainfo.xml");
    // Three numbers and then the closing quote: "1.4.0" matches, "1.4" and "1.4.0-rc" do not.
    EXPECT_TRUE(std::regex_search(metainfo, std::regex("<release version=\"[0-9]+\\.[0-9]+\\.[0-9]+\"")));
    EXPECT_NE(metainfo.find("com.tavrelo.Folivra.desktop"), std::string::npos);
}

TEST_F(Install, TheInstalledProgramsRunWithoutBeingToldWhereTheirFilesAre) {
    support::TempDir run("installed");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // script before the program reads it.
    std::ofstream(run / "script.txt") << "wait 0.5\ndump shelf.json\nshot shelf.png\nquit\n";
    std::string program = (usr() / "bin/folivra").string();
    // The cd makes the script, the data folder and the dumps relative to the run directory. No
    // asset path is given, so the program has to find its files itself.
    EXPECT_EQ(shell("cd '" + run.path().string() + "' && '" + program +
                    "' --headless --script script.txt --data data 2> err.txt"),
              0)
        << support::readFile(run / "err.txt");
    support::Dump d(run / "shelf.json");
    // Fatal, because the lookups below need a parsed dump.
    ASSERT_TRUE(d.ok());
    EXPECT_FALSE(
        d.find([](const rapidjson::Value& n) { return support::Dump::str(n, "class") == "BookSelf"; }).empty());
    EXPECT_FALSE(d.byFrame("default_001.png").empty()) << "the sprite sheets were found";
    EXPECT_GE(d.find([](const rapidjson::Value& n) { return support::Dump::str(n, "class") == "PicturePop"; }).size(),
              3u)
        << "the three default books are on the shelf";
    EXPECT_EQ(support::readFile(run / "err.txt").find("no asset directory"), std::string::npos);
    EXPECT_EQ(shell("'" + program + "' --version > '" + (run / "version.txt").string() + "'"), 0);
    // rfind with position 0 can match only at the start, so this asks for the prefix and leaves
    // the version number open.
    EXPECT_EQ(support::readFile(run / "version.txt").rfind("folivra ", 0), 0u);

    // The store server finds the catalogue installed beside it; it is stopped once it listens.
    std::string server = (usr() / "bin/folivra-store").string();
    fs::path out = run / "server.txt";
    // Port 0 lets the system choose a free port. The loop looks for the message up to 60 times,
    // 0.05 s apart, about as long as the 3 s after which timeout ends the server anyway. A plain
    // wait returns 0 however the server ended, so the checks on its output below decide the test.
    EXPECT_EQ(shell("timeout -s TERM 3 '" + server + "' --port 0 > '" + out.string() +
                    "' 2>&1 & "
                    "for i in $(seq 60); do grep -q listening '" +
                    out.string() +
                    "' && break; sleep 0.05; done; "
                    "kill %1; wait"),
              0);
    std::string said = support::readFile(out);
    EXPECT_NE(said.find("listening on http://127.0.0.1:"), std::string::npos) << said;
    EXPECT_NE(said.find((usr() / "share/folivra/store").string()), std::string::npos) << said;
}

}   // namespace
