// The shelf's ways out to the platform: sharing and its toast in the locale's language, the
// promotion page, the banner gate, the about screen; and one toast for two requests.
#include <sys/stat.h>

#include "ShelfRun.h"

using namespace shelf_e2e;

TEST_F(ShelfTest, ShareToastsTheResultInTheLocalesLanguage) {
    const Layout& l = layout();
    struct Case {
        const char* env;
        const char* toast;
    };
    // A C locale names no language: the Chinese program stays Chinese.
    for (const Case& c :
         {Case{"LC_ALL=C.UTF-8 LANG=C", "分享成功"}, Case{"LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8", "分享成功"},
          Case{"LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8", "share success"}}) {
        SCOPED_TRACE(c.env);
        ASSERT_EQ(run("wait 0.3\n" + tap(l.share) + "wait 0.3\ndump d.json\n", c.env), 0);
        EXPECT_EQ(dump().toasts(), std::vector<std::string>{c.toast});
    }
}

// The promotion entry hands the push page to xdg-open; when no browser opens (xdg-open fails,
// or there is none), a toast says so.
TEST_F(ShelfTest, PromotionEntryOpensThePushPageOrSaysNoBrowserOpened) {
    const Layout& l = layout();
    fs::path bin = dir_ / "bin", none = dir_ / "none";
    fs::create_directories(bin);
    fs::create_directories(none);
    fs::path opened = dir_ / "opened.txt";
    struct Case {
        const char* what;
        int status;
        bool installed;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {"opens", 0, true, {}},
        {"no browser (xdg-open fails)", 3, true, {"无法打开浏览器"}},
        {"no xdg-open", 0, false, {"无法打开浏览器"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(opened);
        // A stand-in xdg-open first in PATH writes down the address it was given.
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << opened.string() << "'\nexit "
                                        << c.status << "\n";
        ::chmod((bin / "xdg-open").c_str(), 0755);
        std::string path = "PATH=" + (c.installed ? bin : none).string();
        ASSERT_EQ(run("wait 0.3\n" + tap(l.apply) + "wait 0.5\ndump d.json\n", path), 0);
        EXPECT_EQ(dump().toasts(), c.toasts);
        if (c.installed) EXPECT_EQ(support::readFile(opened), "http://127.0.0.1:8770/promo/push.html\n");
    }
}

TEST_F(ShelfTest, AboutScreenLeadsBackToTheShelf) {
    const Layout& l = layout();
    ASSERT_EQ(run("wait 0.3\n" + tap(l.about) + "wait 0.5\ndump about.json\n"), 0);
    support::Dump about(dir_ / "about.json");
    EXPECT_EQ(shown(about, "about_004.png"), 1u);
    EXPECT_EQ(shown(about, "about_005.png"), 1u);
    EXPECT_TRUE(about.byName("BookSelf@BookSelf").empty());
    auto back = about.byFrame("default_008.png");
    auto title = about.byFrame("about_006.png");
    ASSERT_FALSE(back.empty());
    ASSERT_FALSE(title.empty());
    // The return button, the title and the Back key all lead to the shelf.
    for (const std::string& leave : {tap(support::Dump::centre(*back.front())),
                                     tap(support::Dump::centre(*title.front())), std::string("key back\n")}) {
        SCOPED_TRACE(leave);
        ASSERT_EQ(run("wait 0.3\n" + tap(l.about) + "wait 0.5\n" + leave + "wait 0.5\ndump d.json\n"), 0);
        support::Dump d = dump();
        EXPECT_EQ(shelfNames(d).size(), 3u);
        EXPECT_EQ(shown(d, "about_004.png"), 0u);
    }
}

TEST_F(ShelfTest, BannerStaysHiddenOnTheShelfWhateverTheGate) {
    ASSERT_EQ(run("wait 0.3\ndump d.json\n"), 0);
    EXPECT_EQ(one("SELECT banner || paybanner FROM susstaff"), "10");   // the gate is open
    EXPECT_FALSE(dump().flag("banner"));
}

TEST_F(ShelfTest, BannerShowsWhileReadingOnlyBehindTheGate) {
    const Layout& l = layout();
    struct Case {
        const char* settings;
        bool banner;
    };
    for (const Case& c : {Case{"banner = 1, paybanner = 0", true}, Case{"banner = 0, paybanner = 0", false},
                          Case{"banner = 1, paybanner = 1", false}}) {
        SCOPED_TRACE(c.settings);
        ASSERT_EQ(run("wait 0.3\n"), 0);
        ASSERT_TRUE(support::exec(db(), std::string("UPDATE susstaff SET ") + c.settings));
        ASSERT_EQ(run("wait 0.3\n" + tap(l.rows[0]) + "wait 0.5\ndump d.json\nkey back\nwait 0.5\ndump shelf.json\n"),
                  0);
        EXPECT_EQ(dump().flag("banner"), c.banner);
        EXPECT_FALSE(support::Dump(dir_ / "shelf.json").flag("banner"));   // hidden again on the shelf
    }
}

TEST_F(ShelfTest, StoreButtonsOpenTheStoreScreens) {
    const Layout& l = layout();
    const std::string offline = "FOLIVRA_STORE_URL=http://127.0.0.1:1/";
    struct Case {
        std::string taps;
        const char* title;
    };
    // Head bar store and search buttons, and the import entry of the menu bar through its
    // choice's "书城".
    for (const Case& c : {Case{tap(l.store), "store_001.png"}, Case{tap(l.search), "store_014.png"},
                          Case{tap(l.import) + "wait 0.3\n" + tap(l.importStore), "store_001.png"}}) {
        SCOPED_TRACE(c.title);
        ASSERT_EQ(run("wait 0.3\n" + c.taps + "wait 0.5\ndump d.json\n", offline), 0);
        support::Dump d = dump();
        EXPECT_GE(shown(d, c.title), 1u);
        EXPECT_TRUE(d.byName("BookSelf@BookSelf").empty());
    }
    // The empty shelf's button leads to the recommended books too.
    ASSERT_TRUE(support::exec(db(), "DELETE FROM susrecord"));
    ASSERT_EQ(run("wait 0.3\ndump empty.json\n", offline), 0);
    support::Dump empty(dir_ / "empty.json");
    auto button = empty.byFrame("book_023.png");
    ASSERT_FALSE(button.empty());
    ASSERT_EQ(run("wait 0.3\n" + tap(support::Dump::centre(*button.front())) + "wait 0.5\ndump d.json\n", offline), 0);
    EXPECT_GE(shown(dump(), "store_001.png"), 1u);
}

// One toast is on screen at a time. Two requests of one screen within 0.18 s show one toast;
// six presses at the limit, each after the last one's delay, still leave one toast once the
// menu is closed; and a newer toast replaces the shown one with a time of its own (2 s), so it
// is still there 2.2 s after the first. The reading settings' font button at the largest size
// is the toast used here.
TEST_F(ShelfTest, OneToastOnScreenAtATime) {
    const Layout& l = layout();
    ASSERT_EQ(run("wait 0.3\n"), 0);
    ASSERT_TRUE(support::exec(db(), "UPDATE susstaff SET fontmodel = 60"));
    const std::string settings = "wait 0.3\n" + tap(l.rows[0]) + "wait 0.5\nkey menu\nwait 0.5\n";
    ASSERT_EQ(run(settings + "dump menu.json\n"), 0);
    support::Dump menu(dir_ / "menu.json");
    auto read = menu.byName("ThemePop@Read");
    ASSERT_FALSE(read.empty());
    ASSERT_EQ(run(settings + tap(support::Dump::centre(*read.front())) + "wait 0.5\ndump font.json\n"), 0);
    support::Dump font(dir_ / "font.json");
    auto plus = font.byFrame("read_011.png");   // the font-size plus button
    ASSERT_FALSE(plus.empty());
    std::string open = settings + tap(support::Dump::centre(*read.front())) + "wait 0.5\n";
    std::string press = tap(support::Dump::centre(*plus.front()));
    ASSERT_EQ(run(open + press + press + "wait 0.3\ndump d.json\n"), 0);
    EXPECT_EQ(dump().toasts(), std::vector<std::string>{"已到达最大字号"});

    std::string six;
    for (int i = 0; i < 6; ++i) six += press + "wait 0.25\n";
    ASSERT_EQ(run(open + six + "key back\nwait 0.3\ndump d.json\n"), 0);
    EXPECT_TRUE(dump().byName("BookChapter@ThemePop").empty());   // the menu is closed
    EXPECT_EQ(dump().toasts(), std::vector<std::string>{"已到达最大字号"});

    ASSERT_EQ(run(open + press + "wait 1.9\n" + press + "wait 0.3\ndump d.json\n"), 0);
    EXPECT_EQ(dump().toasts(), std::vector<std::string>{"已到达最大字号"});
}

// Back while the shelf slides in (0.18 s) reaches nothing: the listeners come after the entry.
TEST_F(ShelfTest, BackDuringTheShelfsEntryTransitionDoesNothing) {
    const Layout& l = layout();
    ASSERT_EQ(run("wait 0.3\n" + tap(l.about) + "wait 0.5\nkey back\nkey back\nwait 0.5\ndump d.json\n"), 0);
    support::Dump d = dump();
    EXPECT_EQ(shelfNames(d).size(), 3u);
    EXPECT_TRUE(d.byName("BookSelf@QuitPop").empty());
    // Once it has arrived, Back opens the quit dialog.
    ASSERT_EQ(run("wait 0.3\n" + tap(l.about) + "wait 0.5\nkey back\nwait 0.5\nkey back\ndump d.json\n"), 0);
    EXPECT_EQ(dump().byName("BookSelf@QuitPop").size(), 1u);
}
