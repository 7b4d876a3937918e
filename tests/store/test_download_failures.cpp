// A download whose install fails on a full disk while the shelf row cannot be deleted either
// (the database is locked): the package and the row stay together, so the next start installs
// the book once there is room again, or removes it and says so. It is never left "downloading"
// with nothing to resume.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "app/ReaderApplication.h"
#include "engine2d/HttpClient.h"
#include "engine2d/Ref.h"
#include "storage/FileWrite.h"
#include "storage/Limits.h"
#include "storage/SQLBook.h"
#include "store/StoreLinkPop.h"
#include "tests/import/StartRun.h"
#include "tests/import/ZipFixture.h"
#include "tests/shelf/CannedServer.h"
#include "tests/storage/TestHome.h"

namespace fs = std::filesystem;

namespace {

std::string packageBytes(const std::string& dir) {
    std::string path = dir + "/served.zip";
    zipfixture::writeZip(path, zipfixture::bookPackage("孟子", 2));
    return e2d::FileUtils::getInstance()->getStringFromFile(path);
}

// Holds an exclusive lock on a database until destroyed.
class DatabaseLock {
public:
    explicit DatabaseLock(const std::string& db) {
        sqlite3_open(db.c_str(), &handle_);
        sqlite3_exec(handle_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    ~DatabaseLock() {
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(handle_);
    }

private:
    sqlite3* handle_ = nullptr;
};

}   // namespace

// A downloaded package beyond the unpacking limits, or damaged, gives the unpack toast and
// leaves neither row nor files.
TEST(DownloadFailure, PackagesThatCannotBeUnpackedToastAndLeaveNothing) {
    struct Case {
        const char* what;
        zipfixture::Entries entries;
        std::vector<zipfixture::RawEntry> raw;   // used when entries is empty
    };
    const std::vector<Case> cases = {
        {"beyond the compression ratio", {{"init.txt", "{}"}, {"a.txt", std::string(8 * Limits::kMiB, 'a')}}, {}},
        {"beyond the entry count", zipfixture::beyondTheEntryLimit(), {}},
        {"a damaged chapter",
         {},
         {{"init.txt", "{}", false, 2, zipfixture::crcOf("{}")}, {"a.txt", "abc", false, 3, 1}}},
        {"a descriptor nested too deep", {{"init.txt", std::string(100000, '[')}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testhome::Home home;
        const std::string served = home.root + "/served.zip";
        ASSERT_TRUE(zipfixture::writePackage(served, c.entries, c.raw));
        CannedServer server(e2d::FileUtils::getInstance()->getStringFromFile(served));
        const std::string bookID = "20261222931";
        ASSERT_TRUE(SQLBook::insert_book_model(bookID, "书", "人", "", "", "search", "书-人", "", "", bookID, true,
                                               bookID + ".zip", "", bookID));
        startrun::Toasts toasts;
        ASSERT_NE(StoreLinkPop::create_storeLinkPop_node(bookID, server.url() + "book.zip", bookID + ".zip"), nullptr);
        ASSERT_TRUE(e2d::HttpClient::getInstance()->waitForIdle(10));
        EXPECT_EQ(toasts.seen, std::vector<std::string>{"解压缩失败，请重新下载"});
        EXPECT_TRUE(testhome::query(home.working(), "SELECT * FROM susbook").empty());
        for (const std::string& left : {bookID, bookID + ".zip", bookID + ".zip.part"})
            EXPECT_FALSE(fs::exists(home.package + left)) << left;
        e2d::HttpClient::destroyInstance();
        e2d::AutoreleasePool::drain();   // the download node
    }
}

TEST(DownloadFailure, FullDiskAndLockedShelfLeaveAStateTheNextStartFinishes) {
    struct Case {
        const char* what;
        bool roomAtNextStart;
    };
    for (const Case& c : {Case{"room again at the next start", true}, Case{"still full at the next start", false}}) {
        SCOPED_TRACE(c.what);
        testhome::Home home;
        CannedServer server(packageBytes(home.root));
        const std::string bookID = "20261222930";
        ASSERT_TRUE(SQLBook::insert_book_model(bookID, "孟子", "孟子", "", "", "search", "孟子-孟子", "", "", bookID,
                                               true, bookID + ".zip", "", bookID));
        startrun::Toasts toasts;

        // The disk fills up while the chapters are written; from then on the database is
        // locked as well, so the failed install cannot delete its row.
        std::unique_ptr<DatabaseLock> lock;
        FileWrite::setFaultHook([&](const std::string& path, uint64_t) {
            if (path.find("/text/") == std::string::npos) return true;
            if (!lock) lock = std::make_unique<DatabaseLock>(home.working());
            return false;
        });
        ASSERT_NE(StoreLinkPop::create_storeLinkPop_node(bookID, server.url() + "book.zip", bookID + ".zip"), nullptr);
        ASSERT_TRUE(e2d::HttpClient::getInstance()->waitForIdle(10));
        lock.reset();
        EXPECT_EQ(toasts.seen, std::vector<std::string>{"解压缩失败，请重新下载"});
        EXPECT_EQ(testhome::query(home.working(), "SELECT storefinish, bookfinish FROM susbook"),
                  (testhome::Rows{{"1", "0"}}));
        EXPECT_TRUE(fs::exists(home.package + bookID + ".zip")) << "the package stays with its row";

        // The next start: the database is free again; the disk has room or is still full.
        if (c.roomAtNextStart) FileWrite::setFaultHook({});
        else
            FileWrite::setFaultHook(
                [](const std::string& path, uint64_t) { return path.find("/text/") == std::string::npos; });
        ReaderApplication::init_Game_BookFinish();
        FileWrite::setFaultHook({});
        if (c.roomAtNextStart) {
            EXPECT_EQ(testhome::query(home.working(), "SELECT bookfinish FROM susbook"), (testhome::Rows{{"1"}}));
            EXPECT_EQ(toasts.seen.size(), 1u);
        } else {
            EXPECT_TRUE(testhome::query(home.working(), "SELECT * FROM susbook").empty());
            EXPECT_FALSE(fs::exists(home.package + bookID));
            EXPECT_EQ(toasts.seen.back(), "《孟子》导入失败，已移除");
        }
        EXPECT_FALSE(fs::exists(home.package + bookID + ".zip"));
        e2d::HttpClient::destroyInstance();
        e2d::AutoreleasePool::drain();   // the download node
    }
}
