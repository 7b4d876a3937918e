// The quit dialog: Back opens it, Back and touches above it do nothing, cancel closes it, and
// confirm ends the program.
#include "ShelfRun.h"

using namespace shelf_e2e;

TEST_F(ShelfTest, BackOpensTheQuitDialogWhichIgnoresBackAndTouchesAbove) {
    const Layout& l = layout();
    ASSERT_EQ(run("wait 0.3\nkey back\ndump open.json\nkey back\n" + tap(l.above) + tap(l.rows[0]) + "dump d.json\n"),
              0);
    support::Dump open(dir_ / "open.json"), d = dump();
    EXPECT_EQ(open.byName("BookSelf@QuitPop").size(), 1u);
    EXPECT_EQ(shown(open, "quit_007.png"), 1u);
    EXPECT_EQ(shown(open, "quit_008.png"), 1u);
    EXPECT_EQ(d.byName("BookSelf@QuitPop").size(), 1u);                     // still there
    EXPECT_EQ(one("SELECT count(*) FROM susrecord WHERE read = 1"), "0");   // the row beneath got nothing
}

TEST_F(ShelfTest, QuitDialogCancelClosesIt) {
    const Layout& l = layout();
    ASSERT_EQ(run("wait 0.3\nkey back\n" + tap(l.dismiss) + "dump d.json\nkey back\ndump again.json\n"), 0);
    EXPECT_TRUE(dump().byName("BookSelf@QuitPop").empty());
    EXPECT_EQ(support::Dump(dir_ / "again.json").byName("BookSelf@QuitPop").size(), 1u);   // and opens again
}

TEST_F(ShelfTest, QuitDialogConfirmEndsTheProgram) {
    const Layout& l = layout();
    // Nothing after the confirmation runs: the program has ended with status 0.
    ASSERT_EQ(run("wait 0.3\nkey back\n" + tap(l.confirm) + "wait 0.2\ndump d.json\n"), 0);
    EXPECT_FALSE(fs::exists(dir_ / "d.json"));
    EXPECT_EQ(support::readFile(dir_ / "stderr.txt").find("no such"), std::string::npos);
}
