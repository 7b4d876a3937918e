// The import's file browser: what a folder lists (subfolders and text files, in natural order,
// names that are not UTF-8 shown with replacement characters but opened by their bytes),
// folders that cannot be shown, and where browsing starts (the last folder, XDG Documents,
// Downloads, home).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "library/ImportErrors.h"
#include "library/TxtFolder.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Builds real folders, links and permissions in a temporary directory and checks what TxtFolder
// lists, what it refuses and where it starts browsing. Root ignores permission bits, so the checks
// on locked folders go through asOrdinaryUser, which may run them in a forked child; they
// therefore return a bool and do not use EXPECT inside. Environment points HOME and
// XDG_CONFIG_HOME into the temporary tree, so the folders of the real user play no part.
struct Shown {
    std::string name;
    bool folder;
    uint64_t size;
    bool operator==(const Shown&) const = default;
};

// Leaves out the path of each entry, which differs from run to run with the temporary directory.
std::vector<Shown> shown(const TxtFolderListing& listing) {
    std::vector<Shown> out;
    for (const TxtFolderEntry& e : listing.entries) out.push_back({e.name, e.folder, e.size});
    return out;
}

// True when `check` holds for a user without root's rights: as root it runs in a child that
// has become an ordinary user.
bool asOrdinaryUser(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    const pid_t pid = fork();
    // The group goes first, because a process that has given up root may no longer change it. If
    // either call fails the child reports failure instead of running the check as root. _exit
    // skips the exit handlers and the buffered output copied from the parent, which would
    // otherwise run or appear twice.
    if (pid == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && check() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal counts as false too, not only one that returns 1.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// HOME and XDG_CONFIG_HOME set for one test, put back afterwards.
class Environment {
public:
    Environment(const std::string& home, const std::string& config) {
        save("HOME", home);
        save("XDG_CONFIG_HOME", config);
    }
    ~Environment() {
        // A variable that was not set is removed again; setting it to an empty string would not be
        // the same for code that asks whether it exists.
        for (const auto& [name, value] : saved_) {
            if (value.second) setenv(name.c_str(), value.first.c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    void save(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before setenv runs, since the pointer from getenv may not
        // survive the change.
        saved_.emplace_back(name, std::pair{old ? std::string(old) : std::string(), old != nullptr});
        setenv(name.c_str(), value.c_str(), 1);
    }
    // Name, then the old value and whether the variable was set at all.
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> saved_;
};

}   // namespace

TEST(TxtFolder, ListsSubfoldersAndTextFilesInNaturalOrder) {
    support::TempDir dir("folder");
    for (const char* folder : {"b", "A", "第10卷", "第2卷", ".hidden"}) fs::create_directory(dir / folder);
    support::writeFile(dir / "第2集.txt", "12345");
    support::writeFile(dir / "第10集.TXT", "1");
    support::writeFile(dir / "第02集 补.txt", "");
    // Read as UTF-8, C9 BD happens to be the valid character ɽ, while B3 and C7 stand alone and
    // become a replacement character each. That is the name expected below.
    support::writeFile(dir / "\xC9\xBD\xB3\xC7.txt", "ab");   // "山城" in GBK
    support::writeFile(dir / "notes.md", "x");
    support::writeFile(dir / ".secret.txt", "x");
    support::writeFile(dir / ".txt", "x");
    // Three names ending in .txt that differ in what is behind them: a link to nothing and a pipe
    // must not be listed, a link to a text file must, with the size of its target. A pipe could
    // block whoever opens it until a writer comes.
    fs::create_symlink(dir / "nowhere.txt", dir / "broken.txt");
    fs::create_symlink(dir / "第2集.txt", dir / "link.txt");
    ASSERT_EQ(mkfifo((dir / "pipe.txt").c_str(), 0600), 0);

    // The dots and the trailing slash have to be gone from the path that comes back, or the parent
    // would be worked out wrongly.
    const TxtFolderListing listing = TxtFolder::read(dir.path().string() + "/./b/../");
    ASSERT_TRUE(listing.ok) << listing.error;
    EXPECT_EQ(listing.path, dir.path().string());
    EXPECT_EQ(listing.parent, dir.path().parent_path().string());
    // Folders come before files, and numbers compare by value, so 2 stands before 10. Missing are
    // the hidden names, a bare .txt, other extensions, the broken link and the pipe.
    const std::vector<Shown> expected = {
        {"A", true, 0},
        {"b", true, 0},
        {"第2卷", true, 0},
        {"第10卷", true, 0},
        {"link.txt", false, 5},
        {"ɽ\uFFFD\uFFFD.txt", false, 2},
        {"第02集 补.txt", false, 0},
        {"第2集.txt", false, 5},
        {"第10集.TXT", false, 1},
    };
    EXPECT_EQ(shown(listing), expected);
    // The name on disk opens: the path keeps the bytes.
    const auto it = std::find_if(listing.entries.begin(), listing.entries.end(),
                                 [](const TxtFolderEntry& e) { return e.name == "ɽ\uFFFD\uFFFD.txt"; });
    ASSERT_NE(it, listing.entries.end());
    // Opening by the shown name would fail, as its replacement characters are not the bytes on
    // disk.
    EXPECT_EQ(support::readFile(it->path), "ab");

    // The root has nothing above it, which the empty parent says.
    const TxtFolderListing root = TxtFolder::read("/");
    EXPECT_TRUE(root.ok);
    EXPECT_EQ(root.path, "/");
    EXPECT_EQ(root.parent, "");
}

TEST(TxtFolder, FoldersThatCannotBeShownSayWhy) {
    support::TempDir dir("folder");
    support::writeFile(dir / "a.txt", "x");
    fs::create_directory(dir / "locked");
    fs::create_directory(dir / "locked" / "inner");
    fs::create_directory(dir / "listonly");
    // Lets the ordinary user of the forked child pass through the temporary directory; otherwise
    // every case would fail for that reason and not for its own.
    chmod(dir.path().c_str(), 0755);
    chmod((dir / "locked").c_str(), 0);
    chmod((dir / "listonly").c_str(), 0444);   // listed, but its files cannot be opened
    struct Case {
        std::string folder;
        std::string error;
    };
    // A file given as a folder counts as missing. `inner` exists but lies behind a locked folder,
    // and has to be reported as unreadable, not as gone.
    const std::vector<Case> cases = {
        {(dir / "gone").string(), ImportErrors::kFolderMissing},
        {(dir / "a.txt").string(), ImportErrors::kFolderMissing},
        {(dir / "locked").string(), ImportErrors::kFolderUnreadable},
        {(dir / "locked" / "inner").string(), ImportErrors::kFolderUnreadable},
        {(dir / "listonly").string(), ImportErrors::kFolderUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_TRUE(asOrdinaryUser([&] {
            const TxtFolderListing listing = TxtFolder::read(c.folder);
            return !listing.ok && listing.error == c.error && listing.entries.empty();
        }));
    }
    // Gives the rights back, since an ordinary user could not delete `inner` from a folder with
    // mode 0.
    chmod((dir / "locked").c_str(), 0755);
    chmod((dir / "listonly").c_str(), 0755);
}

TEST(TxtFolder, BrowsingStartsInTheLastFolderElseDocumentsDownloadsOrHome) {
    support::TempDir dir("folder");
    const std::string home = (dir / "home").string(), config = (dir / "config").string();
    const std::string docs = home + "/文档", downloads = home + "/下载", last = home + "/小说";
    for (const std::string& d : {docs, downloads, last, config}) fs::create_directories(d);
    // Declared after the temporary directory and so destroyed before it: the variables are
    // restored while the folders still exist.
    Environment environment(home, config);
    auto userDirs = [&](const std::string& text) { support::writeFile(config + "/user-dirs.dirs", text); };
    // One file with what the parser must cope with: a comment, an entry nobody asks for, blanks
    // before a name, a value with $HOME and an absolute one with a trailing slash.
    const std::string both =
        "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n  XDG_DOWNLOAD_DIR=\"" +
        downloads + "/\"\n";
    struct Case {
        const char* what;
        std::string userDirs, lastUsed, start;
    };
    // Each case takes away one more choice. By the convention of xdg-user-dirs a folder set to
    // $HOME itself is switched off, so Documents is passed over there and Downloads is next. A
    // value that is neither absolute nor under $HOME is ignored.
    const std::vector<Case> cases = {
        {"the last folder", both, last, last},
        {"the last folder is gone: Documents", both, home + "/没有了", docs},
        {"no last folder: Documents", both, "", docs},
        {"Documents named as home itself: Downloads", "XDG_DOCUMENTS_DIR=\"$HOME\"\nXDG_DOWNLOAD_DIR=\"$HOME/下载\"\n",
         "", downloads},
        {"a relative Documents folder is no folder: home", "XDG_DOCUMENTS_DIR=\"文档\"\n", "", home},
        {"no user-dirs.dirs: home", "", "", home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        userDirs(c.userDirs);
        EXPECT_EQ(TxtFolder::startFolder(c.lastUsed), c.start);
    }
    userDirs(both);
    EXPECT_EQ(TxtFolder::userFolder("DOCUMENTS"), docs);
    EXPECT_EQ(TxtFolder::userFolder("DOWNLOAD"), downloads);
    EXPECT_EQ(TxtFolder::userFolder("MUSIC"), "");
    EXPECT_EQ(TxtFolder::displayPath(docs), "~/文档");
    EXPECT_EQ(TxtFolder::displayPath(home), "~");
    // The path begins with the same characters as home but is a sibling of it, so no ~ may be put
    // in.
    EXPECT_EQ(TxtFolder::displayPath(home + "x/\xC9"), home + "x/\uFFFD");
    // A folder that cannot be read is passed over, as a missing one is.
    chmod(dir.path().c_str(), 0755);
    chmod(last.c_str(), 0);
    // The child inherits the changed HOME and XDG_CONFIG_HOME through fork, so it finds the same
    // Documents folder.
    EXPECT_TRUE(asOrdinaryUser([&] { return TxtFolder::startFolder(last) == docs; }));
    chmod(last.c_str(), 0755);
}
