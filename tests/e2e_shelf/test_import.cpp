// Text files from the computer, end to end: the import entry's choice, the file browser (its
// folders and files, the folder it starts in, a folder that cannot be read, bad files), the
// progress panel and its cancel button, files on the command line and a file dropped on the
// window. Each test has a home folder of its own whose user-dirs.dirs names "文档" as the
// Documents folder, where it puts its files.
#include <sys/stat.h>
#include <unistd.h>

#include "ShelfRun.h"
#include "library/ImportErrors.h"
#include "tests/library/LibraryFixtures.h"

using namespace shelf_e2e;

namespace {

// The file browser's rows (their name labels), top to bottom.
std::vector<const rapidjson::Value*> rowLabels(const support::Dump& d) {
    // The list's cells need not come in screen order, so they are sorted by height; y grows
    // upwards, hence the larger value first. The pointers lead into the dump and are valid only as
    // long as it lives.
    auto labels = d.byName("FolderPop@Name");
    std::stable_sort(labels.begin(), labels.end(), [](const rapidjson::Value* a, const rapidjson::Value* b) {
        return (*a)["box"][1].GetFloat() > (*b)["box"][1].GetFloat();
    });
    return labels;
}

// Copies the texts, so unlike the labels the names may outlive the dump, and two listings can be
// compared as plain vectors.
std::vector<std::string> rowNames(const support::Dump& d) {
    std::vector<std::string> names;
    for (const rapidjson::Value* label : rowLabels(d)) names.push_back(str(*label, "text"));
    return names;
}

// Gives the point to tap for the first row of that name. A missing row is recorded as a failure
// and answered with the corner of the screen, so the test goes on without following a null
// pointer.
Point rowOf(const support::Dump& d, const std::string& name) {
    for (const rapidjson::Value* label : rowLabels(d))
        if (str(*label, "text") == name) return support::Dump::centre(*label);
    ADD_FAILURE() << "no row " << name;
    return {0, 0};
}

std::string pathShown(const support::Dump& d) {
    auto path = d.byName("BookFiles@Path");
    return path.empty() ? "<none>" : str(*path.front(), "text");
}

// The first page's line texts (the reading page's labels "BookChapter@<n>").
std::string pageText(const support::Dump& d) {
    std::string text;
    // The line labels are numbered from 0 without gaps, so the first missing number ends the page.
    // Because a line break follows each line, a text searched for in the result must fit on one
    // line of the page.
    for (int i = 0;; ++i) {
        auto line = d.byName("BookChapter@" + std::to_string(i));
        if (line.empty()) return text;
        text += str(*line.front(), "text") + "\n";
    }
}

// The novel as GB18030 bytes with CRLF line ends, so that a readable first page shows that both
// the encoding and the line ends were handled.
const std::string kNovel = libtest::encode(libtest::joined(libtest::kNovelLines, "\r\n"), "GB18030");

class ImportTest : public ShelfTest {
protected:
    void SetUp() override {
        fs::create_directories(docs());
        // $HOME goes into the file as it stands and is left for the program to replace; go() sets
        // HOME to the test's folder, so the browser starts there and not in the real user's
        // documents.
        support::writeFile(home() / ".config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n");
    }
    fs::path home() const { return dir_ / "home"; }
    fs::path docs() const { return home() / "文档"; }

    // A run with the test's home; `ordinaryUser`: as a user without root's rights.
    support::RunResult go(const std::string& script, const std::string& extra = "", bool ordinaryUser = false) {
        std::string env = "HOME=" + support::quoted(home().string()) +
                          " XDG_CONFIG_HOME=" + support::quoted((home() / ".config").string());
        // Root may read a folder whatever its mode, so a test about an unreadable folder has to
        // give up root's rights. A run that is not root's needs no change.
        if (ordinaryUser && geteuid() == 0) {
            // The user reaches the test's folders; the program writes its data and dumps there.
            for (const fs::path& p : {dir_.path(), home(), home() / ".config", docs()}) chmod(p.c_str(), 0777);
            // These words follow the NAME=VALUE pairs, so env(1) starts setpriv, which in turn
            // starts the program under the other user with the same HOME.
            env += " setpriv --reuid=65534 --regid=65534 --clear-groups";
        }
        return support::runProgram({.data = data(),
                                    .script = script,
                                    .workDir = dir_.path(),
                                    .clock = nextClock(),
                                    .env = env,
                                    .extra = extra});
    }
    // From a fresh start to the file browser, through the import entry's choice.
    static std::string toBrowser() {
        // The first call of layout() makes the probe runs; later calls reuse its points. The
        // script then waits for a row label instead of a fixed time, so it does not tap before the
        // folder is listed.
        const Layout& l = layout();
        return "wait 0.3\n" + tap(l.import) + "wait 0.3\n" + tap(l.importLocal) + "until FolderPop@Name\n";
    }
    // Imported books are told from the default ones by their "txt-" ID. The order is SQLite's, by
    // default that of the UTF-8 bytes, which puts 山城 before 第二本.
    std::vector<std::string> importedBooks() const {
        std::vector<std::string> names;
        for (const auto& row : support::query(db(), "SELECT name FROM susbook WHERE bookID LIKE 'txt-%' ORDER BY name"))
            names.push_back(row.at("name"));
        return names;
    }
    // Folders of imported books, finished or cut off, in the package folder.
    size_t importFolders() const {
        // Counts finished "txt-" folders and the ".import-" folders of imports under way, so a
        // zero means that nothing was left half done either. The package folder has to exist, so a
        // run must come first.
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(package())) {
            const std::string name = e.path().filename().string();
            n += name.rfind("txt-", 0) == 0 || name.rfind(".import-", 0) == 0;
        }
        return n;
    }
};

}   // namespace

TEST_F(ImportTest, TheImportEntryMenuButtonAndTitleOpenTheChoice) {
    const Layout& l = layout();
    ASSERT_EQ(go("wait 0.3\ndump shelf.json\n").status, 0);
    support::Dump shelf(dir_ / "shelf.json");
    // The layout knows the menu bar's entry only; the points of the other two are taken from a
    // dump of the plain shelf.
    for (const Point& entry : {l.import, centreOf(shelf, "book_002.png"), centreOf(shelf, "book_004.png")}) {
        ASSERT_EQ(go("wait 0.3\n" + tap(entry) + "wait 0.3\ndump d.json\n").status, 0);
        support::Dump d = dump();
        EXPECT_EQ(d.byName("BookSelf@ImportPop").size(), 1u);
        for (const char* frame : {"quit_013.png", "quit_014.png", "quit_015.png", "quit_002.png"})
            EXPECT_EQ(shown(d, frame), 1u) << frame;
    }
    // Cancel, Back and a touch above the panel close it, leaving the shelf as it was.
    ASSERT_EQ(go("wait 0.3\n" + tap(l.import) + "wait 0.3\ndump choice.json\n").status, 0);
    // Taken from this panel's own dump, as the layout's dismiss point was measured on the quit
    // dialog.
    const Point cancel = centreOf(support::Dump(dir_ / "choice.json"), "quit_002.png");
    for (const std::string& close : {tap(cancel), std::string("key back\n"), tap(l.above)}) {
        SCOPED_TRACE(close);
        ASSERT_EQ(go("wait 0.3\n" + tap(l.import) + "wait 0.3\n" + close + "wait 0.3\ndump d.json\n").status, 0);
        support::Dump d = dump();
        EXPECT_TRUE(d.byName("BookSelf@ImportPop").empty());
        // On the plain shelf Back opens the quit dialog, so the choice has to use up the key and
        // not pass it on.
        EXPECT_TRUE(d.byName("BookSelf@QuitPop").empty());
        EXPECT_EQ(d.byName("BookSelf@BookSelf").size(), 1u);
        // A book marked as read would mean that the touch had gone through the panel to the shelf
        // beneath.
        EXPECT_EQ(one("SELECT count(*) FROM susrecord WHERE read = 1"), "0");
    }
}

TEST_F(ImportTest, TheBrowserImportsAFileAndItsFirstPageOpens) {
    fs::create_directory(docs() / "武侠");
    // Volumes 10 and 2 test the order of names with numbers: compared character by character, 10
    // would come before 2, but the browser is expected to list 2 first.
    support::writeFile(docs() / "武侠" / "第10卷.txt", "第一章 乙\n内容乙\n");
    support::writeFile(docs() / "武侠" / "第2卷.txt", "第一章 甲\n内容甲\n");
    support::writeFile(docs() / "山城.txt", kNovel);
    // A file name that is not valid UTF-8. Its first two bytes happen to form the letter ɽ, and
    // the other two are shown as U+FFFD, which gives the odd row name expected below.
    support::writeFile(docs() / "\xC9\xBD\xB3\xC7.txt", libtest::encode("第一章　山\n　　山城很小。\n", "GB18030"));
    support::writeFile(docs() / ".隐藏.txt", kNovel);
    support::writeFile(docs() / "说明.md", "x");

    ASSERT_EQ(go(toBrowser() + "dump docs.json\n").status, 0);
    support::Dump listing(dir_ / "docs.json");
    EXPECT_EQ(pathShown(listing), "~/文档");
    // The way up comes first, then folders, then text files; the hidden file and the .md file are
    // left out.
    EXPECT_EQ(rowNames(listing), (std::vector<std::string>{"..", "武侠", "ɽ\uFFFD\uFFFD.txt", "山城.txt"}));
    EXPECT_EQ(shown(listing, "book_024.png"), 1u);   // the title

    // Into a folder, up again, and into it once more: the last folder shown is where the next
    // visit starts.
    const Point sub = rowOf(listing, "武侠"), up = rowOf(listing, "..");
    // The points of the first listing can be used again here because ".." is the top row in both
    // folders. The script ends inside 武侠, and that is the folder expected in the database.
    ASSERT_EQ(go(toBrowser() + tap(sub) + "dump sub.json\n" + tap(up) + "dump up.json\n" + tap(sub)).status, 0);
    support::Dump inside(dir_ / "sub.json"), above(dir_ / "up.json");
    EXPECT_EQ(pathShown(inside), "~/文档/武侠");
    EXPECT_EQ(rowNames(inside), (std::vector<std::string>{"..", "第2卷.txt", "第10卷.txt"}));
    EXPECT_EQ(rowNames(above), rowNames(listing));
    EXPECT_EQ(one("SELECT importfolder FROM susstaff"), (docs() / "武侠").string());

    // The browser now starts in 武侠, so the script goes up first; only then does the row of 山城.txt
    // lie where the first listing had it.
    ASSERT_EQ(go(toBrowser() + "dump start.json\n" + tap(up) + tap(rowOf(listing, "山城.txt")) +
                 "until BookChapter@0\ndump read.json\n")
                  .status,
              0);
    EXPECT_EQ(pathShown(support::Dump(dir_ / "start.json")), "~/文档/武侠");
    support::Dump read(dir_ / "read.json");
    // The whole list is compared, so a second toast would fail the test as well.
    EXPECT_EQ(read.toasts(), (std::vector<std::string>{"《山城》已导入：GB18030 编码，共 4 章"}));
    EXPECT_NE(pageText(read).find("這是一個關於山城的故事。"), std::string::npos) << pageText(read);
    EXPECT_EQ(importedBooks(), (std::vector<std::string>{"山城"}));
    // read = 1 marks the book that was opened, so the join shows that the imported book is the one
    // on the page.
    EXPECT_EQ(one("SELECT s.author FROM susbook s JOIN susrecord r USING (bookID) WHERE r.read = 1"), "無名氏");

    // The same file again opens the book on the shelf; a name that is not UTF-8 imports too.
    ASSERT_EQ(go(toBrowser() + tap(rowOf(listing, "山城.txt")) + "until BookChapter@0\ndump again.json\n").status, 0);
    // A different toast and, at the end of the test, a single 山城 among the books: the second
    // import added nothing.
    EXPECT_EQ(support::Dump(dir_ / "again.json").toasts(), (std::vector<std::string>{"《山城》已在书架上"}));
    // No step up is needed this time: the last folder shown was Documents, so the browser starts
    // there.
    ASSERT_EQ(
        go(toBrowser() + tap(rowOf(listing, "ɽ\uFFFD\uFFFD.txt")) + "until BookChapter@0\ndump odd.json\n").status, 0);
    EXPECT_NE(pageText(support::Dump(dir_ / "odd.json")).find("山城很小。"), std::string::npos);
    EXPECT_EQ(importedBooks(), (std::vector<std::string>{"ɽ\uFFFD\uFFFD", "山城"}));
}

TEST_F(ImportTest, AFolderThatCannotBeReadAndBadFilesChangeNothing) {
    fs::create_directory(docs() / "锁住");
    support::writeFile(docs() / "锁住" / "秘密.txt", kNovel);
    chmod((docs() / "锁住").c_str(), 0);
    // The literal contains zero bytes, so its length has to be given: 8 bytes of PNG signature, 4
    // of length and 4 of IHDR make 16. Without it the string would end at the first zero.
    support::writeFile(docs() / "坏.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(200, '\0'));
    support::writeFile(docs() / "空.txt", "");
    // The runs of this test pass true, so the same ordinary user creates the data folder and
    // writes to it later.
    ASSERT_EQ(go(toBrowser() + "dump docs.json\n", "", true).status, 0);
    support::Dump listing(dir_ / "docs.json");
    ASSERT_EQ(rowNames(listing), (std::vector<std::string>{"..", "锁住", "坏.txt", "空.txt"}));

    struct Case {
        std::string row, toast;
    };
    for (const Case& c : {Case{"锁住", ImportErrors::kFolderUnreadable}, Case{"坏.txt", ImportErrors::kBinary},
                          Case{"空.txt", ImportErrors::kEmpty}}) {
        SCOPED_TRACE(c.row);
        // Nothing new opens after a refusal, so there is no label to wait for and the script waits
        // a fixed time.
        const support::RunResult r = go(toBrowser() + tap(rowOf(listing, c.row)) + "wait 0.4\ndump d.json\n", "", true);
        ASSERT_EQ(r.status, 0) << r.err;
        support::Dump d = dump();
        EXPECT_EQ(d.toasts(), (std::vector<std::string>{c.toast}));
        EXPECT_EQ(pathShown(d), "~/文档");
        EXPECT_EQ(rowNames(d), rowNames(listing));
        EXPECT_TRUE(d.byName("ShelfImport@LoadPop").empty());
        EXPECT_TRUE(importedBooks().empty());
        EXPECT_EQ(importFolders(), 0u);
        // The folder that could not be entered must not be stored, or the next visit would start
        // in it.
        EXPECT_EQ(one("SELECT importfolder FROM susstaff"), docs().string());
    }
    // Mode 0 would keep an ordinary user from listing or deleting the file inside, so the folder
    // gets its rights back once the runs are done.
    chmod((docs() / "锁住").c_str(), 0755);
}

TEST_F(ImportTest, ThePanelShowsTheProgressAndCancelLeavesNothing) {
    // Copies of the novel are added until the text reaches 40 << 20 = 41943040 bytes, so that the
    // import lasts long enough for the panel to be dumped and its button to be tapped.
    std::string big;
    const std::string novel = libtest::joined(libtest::kNovelLines, "\n");
    while (big.size() < (40u << 20)) big += novel;
    support::writeFile(docs() / "大部头.txt", big);
    ASSERT_EQ(go(toBrowser() + "dump docs.json\n").status, 0);
    const Point file = rowOf(support::Dump(dir_ / "docs.json"), "大部头.txt");
    // The script may end while the import is still at work; the program has to exit with status 0
    // then too.
    ASSERT_EQ(go(toBrowser() + tap(file) + "until ShelfImport@LoadPop\nwait 0.05\ndump during.json\n").status, 0);
    support::Dump during(dir_ / "during.json");
    ASSERT_EQ(during.byName("ShelfImport@LoadPop").size(), 1u);
    EXPECT_EQ(shown(during, "quit_016.png"), 1u);   // "正在导入"
    auto name = during.byName("LoadPop@Name"), bar = during.byName("LoadPop@Bar"),
         track = during.byName("LoadPop@Track");
    ASSERT_FALSE(name.empty() || bar.empty() || track.empty());
    EXPECT_EQ(str(*name.front(), "text"), "大部头.txt");
    // The bar is the filled part of the track, so at no progress value may it be the wider of the
    // two.
    EXPECT_LE((*bar.front())["box"][2].GetFloat(), (*track.front())["box"][2].GetFloat());

    const Point cancel = centreOf(during, "quit_002.png");
    // The tap follows as soon as the panel is there, while the import is still running; the wait
    // after it gives the import time to stop and clear up.
    const support::RunResult cancelled =
        go(toBrowser() + tap(file) + "until ShelfImport@LoadPop\n" + tap(cancel) + "wait 0.6\ndump after.json\n");
    ASSERT_EQ(cancelled.status, 0);
    EXPECT_EQ(cancelled.err, "") << "a cancel is no failure to report";
    support::Dump after(dir_ / "after.json");
    EXPECT_TRUE(after.byName("ShelfImport@LoadPop").empty());
    EXPECT_EQ(after.toasts(), (std::vector<std::string>{ImportErrors::kCancelled}));
    // Two rows, the way up and the big file, show that the cancel led back to the same folder.
    EXPECT_EQ(rowNames(after).size(), 2u) << "still the browser";
    EXPECT_TRUE(importedBooks().empty());
    // The run before may have ended in the middle of its import, so this also shows that no
    // cut-off folder of that run remains.
    EXPECT_EQ(importFolders(), 0u);
}

TEST_F(ImportTest, FilesOnTheCommandLineAreImportedAndTheFirstOpens) {
    support::writeFile(docs() / "山城.txt", kNovel);
    support::writeFile(docs() / "第二本.txt", "第一章 开头\n　　第二本书的第一行。\n第二章 后来\n　　后来的事。\n");
    const std::string missing = (docs() / "没有.txt").string();
    // The missing file stands between two good ones, so the import has to go on after a failure.
    // The paths are quoted because they become words of a command line.
    const support::RunResult r =
        go("dump d.json\n", support::quoted((docs() / "山城.txt").string()) + " " + support::quoted(missing) + " " +
                                support::quoted((docs() / "第二本.txt").string()));
    ASSERT_EQ(r.status, 0) << r.err;
    support::Dump d = dump();
    EXPECT_NE(pageText(d).find("這是一個關於山城的故事。"), std::string::npos) << "the first is open before the script";
    // Several files share one toast that counts successes and failures and gives the reason; the
    // path of the failed file goes to stderr.
    EXPECT_EQ(d.toasts(),
              (std::vector<std::string>{"已导入 2 本书，1 个文件导入失败：" + std::string(ImportErrors::kMissing)}));
    EXPECT_EQ(r.err, "folivra: " + missing + ": " + ImportErrors::kMissing + "\n");
    EXPECT_EQ(importedBooks(), (std::vector<std::string>{"山城", "第二本"}));

    // A file that cannot be imported: one line on stderr, a toast, and the shelf.
    support::writeFile(docs() / "坏.txt", std::string(64, '\0'));
    // With a single file the toast is the bare reason, without counts.
    const support::RunResult bad = go("dump bad.json\n", support::quoted((docs() / "坏.txt").string()));
    ASSERT_EQ(bad.status, 0) << bad.err;
    support::Dump shelf(dir_ / "bad.json");
    EXPECT_EQ(shelf.toasts(), (std::vector<std::string>{ImportErrors::kBinary}));
    EXPECT_EQ(bad.err, "folivra: " + (docs() / "坏.txt").string() + ": " + ImportErrors::kBinary + "\n");
    EXPECT_EQ(shelf.byName("BookSelf@BookSelf").size(), 1u);
    // This run used the same data folder, so the two books imported before must still be there.
    EXPECT_EQ(importedBooks().size(), 2u);
}

TEST_F(ImportTest, AFileDroppedOnTheReadingPageIsImportedAndOpens) {
    const Layout& l = layout();
    support::writeFile(docs() / "山城.txt", kNovel);
    // The script waits a fixed second after the drop: the book being read already has a label
    // BookChapter@0, so waiting for that label would end at once, before the new book is open.
    const support::RunResult r = go("wait 0.3\n" + tap(l.rows[0]) + "until BookChapter@0\ndrop " +
                                    (docs() / "山城.txt").string() + "\nwait 1\ndump d.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    support::Dump d = dump();
    EXPECT_EQ(d.toasts(), (std::vector<std::string>{"《山城》已导入：GB18030 编码，共 4 章"}));
    EXPECT_NE(pageText(d).find("這是一個關於山城的故事。"), std::string::npos) << pageText(d);
    // The mark of the book being read has to move from the default book to the dropped one.
    EXPECT_EQ(one("SELECT s.name FROM susbook s JOIN susrecord r USING (bookID) WHERE r.read = 1"), "山城");
}
