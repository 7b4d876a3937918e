// Manage mode: marking rows, select all and clear all, the delete dialog and its Back key, and
// the removal of the books' rows and directories.
#include "ShelfRun.h"

using namespace shelf_e2e;

namespace {
std::string marks(const fs::path& db) {
    std::string out;
    for (auto& r : support::query(db, "SELECT bookdelete FROM susbook ORDER BY bookID")) out += r["bookdelete"];
    return out;
}
}   // namespace

TEST_F(ShelfTest, RowsToggleTheirMarksAndSelectAllMarksEveryBook) {
    const Layout& l = layout();
    // Two touches on the first row: marked, then unmarked again; one on the third.
    ASSERT_EQ(run("wait 0.3\n" + tap(l.manage) + tap(l.rows[0]) + "dump one.json\n" + tap(l.rows[0]) + tap(l.rows[2]) +
                  "dump d.json\n"),
              0);
    EXPECT_EQ(marks(db()), "001");
    support::Dump one(dir_ / "one.json");
    EXPECT_EQ(shown(one, "book_021.png"), 1u);
    EXPECT_EQ(shown(one, "book_020.png"), 2u);
    support::Dump d = dump();
    EXPECT_EQ(d.byName("BookPop@SpriteType").size(), 3u);
    EXPECT_EQ(shown(d, "book_021.png"), 1u);
    EXPECT_EQ(shown(d, "book_008.png"), 1u);   // manage title
    EXPECT_EQ(shown(d, "book_002.png"), 0u);   // no menu button in manage mode
    EXPECT_EQ(shown(d, "book_018.png"), 1u);   // the delete bar replaced the menu bar
    EXPECT_EQ(shown(d, "install_008.png"), 0u);

    // Select all, then clear all: the box shows what its last press did.
    ASSERT_EQ(run("wait 0.3\n" + tap(l.manage) + tap(l.check) + "dump all.json\n" + tap(l.check) + "dump none.json\n"),
              0);
    support::Dump all(dir_ / "all.json"), none(dir_ / "none.json");
    EXPECT_EQ(shown(all, "book_021.png"), 3u);
    EXPECT_EQ(shown(all, "book_017.png"), 1u);
    EXPECT_EQ(shown(none, "book_020.png"), 3u);
    EXPECT_EQ(shown(none, "book_015.png"), 1u);
    EXPECT_EQ(marks(db()), "000");
}

TEST_F(ShelfTest, DeletingTheMarkedBooksRemovesRowsAndDirectories) {
    const Layout& l = layout();
    ASSERT_EQ(run("wait 0.3\n"), 0);
    ASSERT_TRUE(fs::exists(package() / "2" / "2.db"));
    ASSERT_EQ(run("wait 0.3\n" + tap(l.manage) + tap(l.rows[0]) + tap(l.rows[1]) + tap(l.del) + "dump dialog.json\n" +
                  tap(l.confirm) + "dump d.json\n"),
              0);
    EXPECT_EQ(support::Dump(dir_ / "dialog.json").byName("BookSelf@ManagePop").size(), 1u);
    auto books = support::query(db(), "SELECT bookID FROM susbook");
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0]["bookID"], "3");
    EXPECT_EQ(one("SELECT count(*) FROM susrecord"), "1");
    EXPECT_FALSE(fs::exists(package() / "1"));
    EXPECT_FALSE(fs::exists(package() / "2"));
    EXPECT_TRUE(fs::exists(package() / "3" / "3.db"));
    // Back on the normal shelf with the remaining book.
    support::Dump d = dump();
    EXPECT_TRUE(d.byName("BookSelf@ManagePop").empty());
    EXPECT_EQ(shelfNames(d), std::vector<std::string>{"中庸"});
    EXPECT_EQ(shown(d, "book_002.png"), 1u);
    EXPECT_EQ(shown(d, "install_008.png"), 1u);

    // Deleting the last one leaves the empty shelf, whose button stays in manage mode too.
    ASSERT_EQ(run("wait 0.3\n" + tap(l.manage) + tap(l.check) + tap(l.del) + tap(l.confirm) + "dump empty.json\n" +
                  tap(l.manage) + tap(l.del) + "dump d.json\n"),
              0);
    EXPECT_EQ(one("SELECT count(*) FROM susbook"), "0");
    EXPECT_FALSE(fs::exists(package() / "3"));
    EXPECT_EQ(shown(support::Dump(dir_ / "empty.json"), "book_023.png"), 1u);
    // Manage mode on an empty shelf: the delete bar opens nothing.
    support::Dump after = dump();
    EXPECT_EQ(shown(after, "book_018.png"), 1u);
    EXPECT_TRUE(after.byName("BookSelf@ManagePop").empty());
}

TEST_F(ShelfTest, DeleteBarWithoutMarksOpensNothing) {
    const Layout& l = layout();
    ASSERT_EQ(run("wait 0.3\n" + tap(l.manage) + tap(l.del) + "dump d.json\n"), 0);
    EXPECT_TRUE(dump().byName("BookSelf@ManagePop").empty());
    EXPECT_EQ(one("SELECT count(*) FROM susbook"), "3");
}

TEST_F(ShelfTest, DialogCancelBackAndTheAreaAboveCloseTheDeleteDialogOnly) {
    const Layout& l = layout();
    std::string open = "wait 0.3\n" + tap(l.manage) + tap(l.rows[1]) + tap(l.del);
    // Cancel button, the dimmed area above, and Back: each closes the dialog, manage mode stays.
    for (const std::string& close : {tap(l.dismiss), tap(l.above), std::string("key back\n")}) {
        SCOPED_TRACE(close);
        ASSERT_EQ(run(open + close + "dump d.json\n"), 0);
        support::Dump d = dump();
        EXPECT_TRUE(d.byName("BookSelf@ManagePop").empty());
        EXPECT_EQ(shown(d, "book_018.png"), 1u);
        EXPECT_EQ(shown(d, "book_021.png"), 1u);
        EXPECT_EQ(one("SELECT count(*) FROM susbook"), "3");
    }
}

TEST_F(ShelfTest, BackAndCancelInManageModeReturnToTheNormalShelfAndClearMarks) {
    const Layout& l = layout();
    for (const std::string& leave : {std::string("key back\n"), tap(l.cancel)}) {
        SCOPED_TRACE(leave);
        ASSERT_EQ(run("wait 0.3\n" + tap(l.manage) + tap(l.check) + leave + "dump d.json\n"), 0);
        support::Dump d = dump();
        EXPECT_EQ(marks(db()), "000");
        EXPECT_TRUE(d.byName("BookPop@SpriteType").empty());
        for (const char* frame : {"book_002.png", "book_004.png", "book_005.png", "book_007.png", "install_010.png"})
            EXPECT_EQ(shown(d, frame), 1u) << frame;
        EXPECT_TRUE(d.byName("BookSelf@Check").empty());
        EXPECT_TRUE(d.byName("BookSelf@QuitPop").empty());
        EXPECT_EQ(shelfNames(d).size(), 3u);
    }
}

// A long shelf: a drag scrolls without opening the row under the finger, and marks made in
// manage mode are still shown after the rows were scrolled out and back.
TEST_F(ShelfTest, ScrollingOpensNothingAndMarksSurviveScrolling) {
    const Layout& l = layout();
    ASSERT_EQ(run("wait 0.3\n"), 0);
    std::string rows;
    for (int i = 10; i < 22; ++i) {
        std::string id = std::to_string(i);
        rows += "INSERT INTO susbook (bookID, name, author, storefinish, bookfinish, booksprite) VALUES ('" + id +
                "', '书" + id +
                "', '佚名', 1, 1, '');"
                "INSERT INTO susrecord (bookID, name, readtime, recordtime) VALUES ('" +
                id + "', '书" + id + "', 20200101000000, 20200101000000);";
    }
    ASSERT_TRUE(support::exec(db(), rows));
    // The finger moving up the screen shows later rows; moving down goes back to the top.
    const std::string later = "swipe 360 300 360 1000 0.3\nwait 0.3\n", back = "swipe 360 1000 360 300 0.3\nwait 0.3\n";
    ASSERT_EQ(run("wait 0.3\n" + later + "dump d.json\n"), 0);
    EXPECT_EQ(one("SELECT count(*) FROM susrecord WHERE read = 1"), "0");
    EXPECT_NE(shelfNames(dump()).front(), "论语");   // the list moved
    ASSERT_EQ(run("wait 0.3\n" + tap(l.manage) + tap(l.rows[0]) + later + later + "dump far.json\n" + back + back +
                  "dump d.json\n"),
              0);
    EXPECT_EQ(one("SELECT group_concat(bookID) FROM susbook WHERE bookdelete = 1"), "1");
    EXPECT_EQ(shown(support::Dump(dir_ / "far.json"), "book_021.png"), 0u);   // the marked row is out of view
    support::Dump d = dump();
    ASSERT_EQ(shelfNames(d).front(), "论语");
    EXPECT_EQ(shown(d, "book_021.png"), 1u);
}
