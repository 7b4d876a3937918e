// The data folder at start: a damaged working database is moved aside and rebuilt with the
// surviving books back on the shelf, damaged seed files are replaced, a seed without readable
// backgrounds leaves the working ones alone, and a folder that takes no writes is reported.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/DataFolder.h"
#include "storage/FileWrite.h"
#include "storage/SQLAccess.h"
#include "tests/import/ShippedAssets.h"
#include "tests/import/StartRun.h"

using testhome::Home;
namespace fs = std::filesystem;

using startrun::start;
using startrun::Toasts;

namespace {

std::vector<std::string> brokenCopies(const std::string& package) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(package))
        if (entry.path().filename().string().rfind("FolivraOne.db.broken-", 0) == 0) out.push_back(entry.path());
    return out;
}

}   // namespace

TEST(DataFolder, DamagedWorkingDatabaseIsRebuiltWithTheBooksBackOnTheShelf) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    };
    const std::vector<Case> cases = {
        {"empty", [](const std::string& db) { std::ofstream(db, std::ios::trunc); }},
        {"garbage", [](const std::string& db) { std::ofstream(db, std::ios::trunc) << std::string(9000, 'g'); }},
        {"cut in half", [](const std::string& db) { fs::resize_file(db, fs::file_size(db) / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Home home(false);
        shipped::write(home);
        start();
        // A store book, downloaded and installed.
        ASSERT_TRUE(
            testhome::exec(home.working(),
                           "INSERT INTO susbook (bookID, name, storename, storefinish, property, bookfinish, bookname) "
                           "VALUES ('20140307100000', '孟子', '孟子-孟子', 1, 1, 0, '20140307100000.zip')"));
        ASSERT_TRUE(zipfixture::writeZip(home.package + "20140307100000.zip", zipfixture::bookPackage("孟子", 1)));
        ReaderApplication::init_Game_BookFinish();
        ASSERT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susbook WHERE bookfinish = 1"), "4");

        c.damage(home.working());
        Toasts toasts;
        start();
        EXPECT_EQ(toasts.seen, std::vector<std::string>{DataFolder::kRebuilt});
        EXPECT_EQ(brokenCopies(home.package).size(), 1u) << "the damaged file is kept aside";
        EXPECT_TRUE(SQLAccess::usable(home.working(), "susbook"));
        // The default books are installed again, the store book comes back from its folder.
        EXPECT_EQ(
            testhome::query(home.working(), "SELECT bookID, name, bookfinish, property FROM susbook ORDER BY bookID"),
            (testhome::Rows{{"1", "论语", "1", "0"},
                            {"2", "大学", "1", "0"},
                            {"20140307100000", "孟子", "1", "1"},
                            {"3", "中庸", "1", "0"}}));
        EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susrecord"), "4");
        start();
        EXPECT_EQ(toasts.seen.size(), 1u) << "told once";
        EXPECT_EQ(brokenCopies(home.package).size(), 1u);
    }
}

TEST(DataFolder, SeedFilesThatAreDamagedAreCopiedAgain) {
    Home home(false);
    shipped::write(home);
    start();
    std::ofstream(home.seed(), std::ios::trunc) << "not a database";
    std::ofstream(home.package + "typeface.zip", std::ios::trunc);
    start();
    EXPECT_TRUE(SQLAccess::usable(home.seed(), "sustypeface"));
    EXPECT_EQ(fs::file_size(home.package + "typeface.zip"), fs::file_size(home.assets + "typeface.zip"));
}

// The backgrounds follow the seed only when it can be read: a seed that lost its background
// table must not make the start delete every background.
TEST(DataFolder, UnreadableSeedBackgroundsLeaveTheWorkingOnes) {
    Home home(false);
    shipped::write(home);
    start();
    ASSERT_TRUE(testhome::exec(home.seed(), "DROP TABLE susback"));
    start();
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susback"), "2");
}

// A folder that takes no writes (full, or read-only) is reported once per start.
TEST(DataFolder, AFolderThatTakesNoWritesIsReported) {
    Home home(false);
    shipped::write(home);
    start();
    Toasts toasts;
    FileWrite::setFaultHook([](const std::string&, uint64_t) { return false; });   // a full disk
    start();
    FileWrite::setFaultHook({});
    EXPECT_EQ(toasts.seen, std::vector<std::string>{DataFolder::kNotWritable});
    if (::geteuid() != 0) {   // permissions do not bind the superuser
        fs::permissions(home.package, fs::perms::owner_write, fs::perm_options::remove);
        start();
        fs::permissions(home.package, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(toasts.seen.size(), 2u);
    }
    start();
    EXPECT_LE(toasts.seen.size(), 2u) << "a folder that takes writes again says nothing";
}
