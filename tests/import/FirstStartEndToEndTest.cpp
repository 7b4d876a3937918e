// The desktop program started twice on a fresh data directory with the built assets: the first
// start installs the default books and the default typeface; the second changes no file.
// Skipped until the program and the assets have been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/storage/TestHome.h"
#include "tests/support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// Maps each regular file under the root to its last write time. Two such maps are equal only if
// the same paths carry the same times, so one comparison catches a file added, removed or
// rewritten. Directories are left out.
std::map<std::string, fs::file_time_type> modificationTimes(const std::string& root) {
    std::map<std::string, fs::file_time_type> times;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) times[entry.path().string()] = entry.last_write_time();
    return times;
}

}   // namespace

TEST(FirstStartEndToEnd, HeadlessProgramInstallsDefaultsOnce) {
    const std::string program = std::string(FOLIVRA_BINARY_DIR) + "/desktop/folivra";
    const std::string assets = std::string(FOLIVRA_BINARY_DIR) + "/assets";
    if (!fs::exists(program) || !fs::exists(assets + "/FolivraOne.db") || !fs::exists(assets + "/typeface.zip"))
        GTEST_SKIP() << "needs " << program << " and the built assets in " << assets;

    testhome::Home home(false);
    // The script ends the program by itself, so each run yields an exit status. Both runs share
    // this setup, and with it the data directory the second start finds filled.
    const support::Run start{.data = home.writable,
                             .script = "wait 0.5\nquit\n",
                             .workDir = home.root,
                             .program = program,
                             .assets = assets};

    support::RunResult first = support::runProgram(start);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string P = home.writable + "com.tavrelo.Folivra/";
    EXPECT_TRUE(fs::exists(P + "typeface/hksjt.ttf"));
    const std::string db = P + "FolivraOne.db";
    // Each default book has to show in three tables: installed in susbook, one row in susrecord,
    // finished in susdefault. An install that stopped between these steps would fail one of the
    // checks.
    EXPECT_EQ(testhome::query(db, "SELECT bookID, bookfinish, property FROM susbook ORDER BY bookID"),
              (testhome::Rows{{"1", "1", "0"}, {"2", "1", "0"}, {"3", "1", "0"}}));
    EXPECT_EQ(testhome::query(db, "SELECT bookID FROM susrecord ORDER BY bookID"),
              (testhome::Rows{{"1"}, {"2"}, {"3"}}));
    EXPECT_EQ(testhome::scalar(db, "SELECT COUNT(*) FROM susdefault WHERE bookfinish = 1"), "3");

    // Taken after the queries above, so anything that opening the database does to its files is
    // already in the snapshot and only the second run can make a difference.
    auto before = modificationTimes(home.writable);
    ASSERT_EQ(support::runProgram(start).status, 0);
    EXPECT_EQ(modificationTimes(home.writable), before);
}
