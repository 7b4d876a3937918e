// An import killed (SIGKILL, in a child process) at each of its steps: the shelf never shows
// a half book, and the next start removes everything the import left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "app/ReaderApplication.h"
#include "library/ImportFolders.h"
#include "library/TxtImport.h"
#include "storage/SQLAccess.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/storage/TestHome.h"

using namespace libtest;
namespace fs = std::filesystem;

namespace {

struct KillPoint {
    const char* what;
    const char* checkpoint;   // the import step after which it dies
    int batchStep;            // > 0: after the checkpoint, at this storage batch step instead
};

// Imports path in a child that kills itself at the point; answers whether it died there.
bool importAndKill(const std::string& path, const KillPoint& point) {
    const pid_t pid = fork();
    if (pid == 0) {
        static KillPoint p;
        static bool armed = false;
        static int steps = 0;
        p = point;
        SQLProtocol::setCheckpointHook([](const std::string& name) {
            if (name != p.checkpoint) return;
            if (p.batchStep == 0) raise(SIGKILL);
            armed = true;
        });
        SQLAccess::batchStepHook() = [](size_t) {
            if (armed && ++steps == p.batchStep) raise(SIGKILL);
        };
        TxtImport::importFile(path);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::vector<std::string> folders(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_directory()) names.push_back(e.path().filename().string());
    return names;
}

}   // namespace

TEST(ImportCrash, AKilledImportLeavesNoRowAndTheNextStartCleansUp) {
    const std::vector<KillPoint> points = {
        {"with the book built in its folder", "import-built", 0},
        {"right after the move into place", "import-moved", 0},
        // The book database takes four batch statements; the fifth is the shelf row, before
        // the record that completes its batch.
        {"inside the shelf row's batch", "import-moved", 5},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.what);
        testhome::Home home;
        // The default books were installed by an earlier start and taken off the shelf since.
        ASSERT_TRUE(testhome::exec(home.working(), "UPDATE susdefault SET bookfinish = 1"));
        const std::string path = home.root + "/山城.txt";
        writeFile(path, joined(kNovelLines, "\n"));
        ASSERT_TRUE(importAndKill(path, point)) << "the child did not reach the kill point";

        EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susbook"), "0");
        EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susrecord"), "0");
        EXPECT_EQ(testhome::scalar(home.working(), "PRAGMA integrity_check"), "ok");
        EXPECT_FALSE(folders(home.package).empty());   // what it left

        ReaderApplication::runInstallPhase();   // the next start
        EXPECT_EQ(folders(home.package), std::vector<std::string>{"typeface"});
        const TxtImportResult again = TxtImport::importFile(path);
        EXPECT_TRUE(again.ok && !again.alreadyOnShelf) << again.error;
        SQLAccess::closeConnections();
    }
}

TEST(ImportCrash, TheCleanUpKeepsBooksOnTheShelfAndImportsThatAreRunning) {
    testhome::Home home;
    const std::string path = home.root + "/山城.txt";
    writeFile(path, joined(kNovelLines, "\n"));
    const TxtImportResult book = TxtImport::importFile(path);
    ASSERT_TRUE(book.ok) << book.error;
    ImportFolder running(home.package);   // another import, still building
    ASSERT_TRUE(running.ready());
    fs::create_directory(home.package + "txt-0123456789abcdef0123456789abcdef");   // no shelf row
    fs::create_directory(home.package + "20240101120000");                         // a store book's

    TxtImport::removeLeftovers();
    EXPECT_TRUE(fs::exists(home.package + book.bookID + "/init.txt"));
    EXPECT_TRUE(fs::exists(running.path()));
    EXPECT_FALSE(fs::exists(home.package + "txt-0123456789abcdef0123456789abcdef"));
    EXPECT_TRUE(fs::exists(home.package + "20240101120000"));

    // A shelf that cannot answer keeps every book.
    SQLAccess::closeConnections();
    testhome::exec(home.working(), "DROP TABLE susbook");
    TxtImport::removeLeftovers();
    EXPECT_TRUE(fs::exists(home.package + book.bookID + "/init.txt"));
    SQLAccess::closeConnections();
}
