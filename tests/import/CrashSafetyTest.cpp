// A start cut off by SIGKILL at points of the default-book install, then started again: each
// default book ends on the shelf exactly once with one reading record, and no batch is left
// half-written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "app/ReaderApplication.h"
#include "storage/SQLAccess.h"
#include "tests/import/ShippedAssets.h"

using testhome::Home;
namespace fs = std::filesystem;

namespace {

struct KillPoint {
    const char* what;
    const char* checkpoint;   // the stage name the install steps report
    int occurrence;           // which occurrence of it (1 = first book)
    int batchStep;            // > 0: after the checkpoint, die at this batch-statement call instead
};

// Runs a whole start in a child that kills itself at the kill point; answers whether it died
// of SIGKILL there.
bool startAndKill(const KillPoint& point) {
    pid_t pid = fork();
    if (pid == 0) {
        static int seen = 0, steps = 0;
        static bool armed = false;
        static KillPoint p;
        p = point;
        SQLProtocol::setCheckpointHook([](const std::string& name) {
            if (name != p.checkpoint || ++seen != p.occurrence) return;
            if (p.batchStep == 0) raise(SIGKILL);
            armed = true;
        });
        SQLAccess::batchStepHook() = [](size_t) {
            if (armed && ++steps == p.batchStep) raise(SIGKILL);
        };
        ReaderApplication::runFilePhase();
        ReaderApplication::runInstallPhase();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}   // namespace

TEST(CrashSafety, KilledInstallResumesToOneShelfEntryPerBook) {
    const std::vector<KillPoint> points = {
        {"after the first shelf row", "shelf-row", 1, 0},
        {"after the second package copy", "package-copy", 2, 0},
        {"after marking the third stored", "stored", 3, 0},
        {"inside the import, after unpacking", "unpacked", 1, 0},
        // Section tables take four batch statements; the fifth is the record insert of the
        // shelf-entry batch, before the shelf row is marked installed.
        {"inside the shelf-entry batch", "unpacked", 2, 5},
        {"between the section tables", "unpacked", 3, 2},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.what);
        Home home(false);
        shipped::write(home);
        ASSERT_TRUE(startAndKill(point)) << "the child did not reach the kill point";

        // What the cut-off start left: a record exists only for a book marked installed.
        EXPECT_EQ(testhome::scalar(home.working(),
                                   "SELECT COUNT(*) FROM susrecord r JOIN susbook b ON b.bookID = r.bookID "
                                   "WHERE b.bookfinish <> 1"),
                  "0");
        EXPECT_EQ(testhome::scalar(home.working(), "PRAGMA integrity_check"), "ok");

        ReaderApplication::runFilePhase();
        ReaderApplication::runInstallPhase();
        for (const auto& b : shipped::kBooks) {
            SCOPED_TRACE(b.id);
            std::string id = std::string("'") + b.id + "'";
            EXPECT_EQ(testhome::query(home.working(),
                                      "SELECT COUNT(*), MIN(bookfinish), MIN(storefinish) FROM susbook "
                                      "WHERE storename = '" +
                                          shipped::storename(b) + "'"),
                      (testhome::Rows{{"1", "1", "1"}}));
            EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susrecord WHERE bookID = " + id), "1");
            EXPECT_EQ(testhome::scalar(home.working(), "SELECT bookfinish FROM susdefault WHERE defaultID = " + id),
                      "1");
            EXPECT_FALSE(fs::exists(home.package + b.bookname));
            EXPECT_TRUE(fs::exists(home.package + b.id + "/init.txt"));
        }
        EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susrecord"), "3");
    }
}
