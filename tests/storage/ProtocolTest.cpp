// File and clock utilities: the package directory, asset copies that never overwrite, and the
// two time stamps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/storage/TestHome.h"
#include "tests/support/Files.h"

using testhome::Home;
namespace fs = std::filesystem;

namespace {
using support::readFile;
using support::writeFile;
}   // namespace

// The hour is written without a leading zero while minutes and seconds keep theirs, so 9:05:02
// gives 13 characters and 10:05:02 gives 14. The day stamp always has eight digits here.
TEST(Protocol, CompactTimeAndDayStamp) {
    Home home;
    struct Case {
        int h, m, s;
        const char* compact;
    };
    const std::vector<Case> cases = {{9, 5, 2, "2014030790502"},
                                     {10, 5, 2, "20140307100502"},
                                     {0, 0, 0, "2014030700000"},
                                     {23, 59, 59, "20140307235959"}};
    for (const Case& c : cases) {
        // The lambda holds c by reference, so it may be called only during this round of the loop;
        // the next round replaces it.
        SQLProtocol::setTimeSource([&] { return testhome::localTime(2014, 3, 7, c.h, c.m, c.s); });
        EXPECT_EQ(SQLProtocol::getCurrentTime(), c.compact);
        EXPECT_EQ(SQLProtocol::getDayTime(), "20140307");
    }
    // An empty source drops the last lambda, whose case is gone by now. The stamp then has an
    // unknown hour, hence the two lengths allowed below.
    SQLProtocol::setTimeSource({});
    std::string now = SQLProtocol::getCurrentTime();
    EXPECT_TRUE(now.size() == 13 || now.size() == 14) << now;
}

TEST(Protocol, DirectoriesAndPaths) {
    Home home(false);
    const std::string P = home.writable + "com.tavrelo.Folivra/";
    EXPECT_EQ(SQLProtocol::FileUtils_sqlite_Write(), P + "FolivraOne.db");
    // Nothing above made this directory by hand: asking for the path of the working database
    // creates it.
    EXPECT_TRUE(fs::is_directory(P));
    EXPECT_EQ(SQLProtocol::FileUtils_sqlite_Read(), P + "FolivraBook.db");
    EXPECT_EQ(SQLProtocol::FileUtils_CreateOfDirectory("bookcover"), P + "bookcover/");
    EXPECT_EQ(SQLProtocol::FileUtils_CreateOfDirectory("bookcover"), P + "bookcover/");
    EXPECT_TRUE(fs::is_directory(P + "bookcover"));
    // No parent is created, but the path comes back all the same.
    EXPECT_EQ(SQLProtocol::FileUtils_CreateOfDirectory("a/b"), P + "a/b/");
    EXPECT_FALSE(fs::exists(P + "a"));
    // This variant returns the path without a trailing slash, unlike FileUtils_CreateOfDirectory
    // above, so callers that append a file name must add the slash themselves.
    EXPECT_EQ(SQLProtocol::FileUtils_CreateToDirectory("typeface"), P + "typeface");
    EXPECT_TRUE(fs::is_directory(P + "typeface"));
    EXPECT_EQ(SQLProtocol::FileUtils_Book_Write("42"), P + "42/42.db");
    EXPECT_TRUE(fs::is_directory(P + "42"));
    // The file makes the directory non-empty, so the removal below has to take the contents along
    // with it.
    writeFile(P + "42/42.db", "x");
    SQLProtocol::FileUtils_RemoveOfDirectory("42");
    EXPECT_FALSE(fs::exists(P + "42"));
    // Removing what is not there reports false, whereas making a directory that already exists
    // reports true. Only one level is made, so x/y fails while x is missing.
    EXPECT_FALSE(SQLProtocol::removeDirectory(P + "42"));
    EXPECT_TRUE(SQLProtocol::makeDirectory(P + "42"));
    EXPECT_TRUE(SQLProtocol::makeDirectory(P + "42"));   // already there
    EXPECT_FALSE(SQLProtocol::makeDirectory(P + "x/y"));
    writeFile(P + "f", "1");
    EXPECT_TRUE(SQLProtocol::FileUtils_RemoveOfFile(P + "f"));
    EXPECT_FALSE(SQLProtocol::FileUtils_RemoveOfFile(P + "f"));
}

TEST(Protocol, AssetCopiesNeverOverwrite) {
    Home home(false);
    const std::string P = home.writable + "com.tavrelo.Folivra/";
    writeFile(home.assets + "FolivraOne.db", "one");
    writeFile(home.assets + "typeface.zip", "zip");
    fs::create_directories(home.assets + "books");
    writeFile(home.assets + "books/lunyu.zip", "lunyu");

    // Only two of the three databases and archives looked for below have an asset at this point,
    // so the call must carry on past the missing one.
    SQLProtocol::FileUtils_sqlData();
    EXPECT_EQ(readFile(P + "FolivraOne.db"), "one");
    EXPECT_EQ(readFile(P + "typeface.zip"), "zip");
    // A missing or empty asset is not copied: an empty file would stay for good.
    EXPECT_FALSE(fs::exists(P + "FolivraBook.db"));
    writeFile(home.assets + "empty.db", "");
    SQLProtocol::FileUtils_fileExist("empty.db");
    EXPECT_FALSE(fs::exists(P + "empty.db"));
    // The second argument names the copy, which lands directly in the package directory without
    // the books/ part of the asset's path.
    SQLProtocol::FileUtils_fileExist("books/lunyu.zip", "lunyu.zip");
    EXPECT_EQ(readFile(P + "lunyu.zip"), "lunyu");

    // Later versions of the assets never replace the copies.
    writeFile(home.assets + "FolivraOne.db", "ONE, newer");
    writeFile(home.assets + "books/lunyu.zip", "newer");
    // The time is taken before the second round of copies, because equal contents alone would not
    // show whether the file had been written again.
    auto before = fs::last_write_time(P + "FolivraOne.db");
    SQLProtocol::FileUtils_sqlData();
    SQLProtocol::FileUtils_fileExist("books/lunyu.zip", "lunyu.zip");
    // The source here is an existing file with other contents, so an overwrite would turn one into
    // zip.
    SQLProtocol::FileUtils_copyFile(P + "typeface.zip", "FolivraOne.db");
    EXPECT_EQ(readFile(P + "FolivraOne.db"), "one");
    EXPECT_EQ(readFile(P + "lunyu.zip"), "lunyu");
    EXPECT_EQ(readFile(P + "typeface.zip"), "zip");
    EXPECT_EQ(fs::last_write_time(P + "FolivraOne.db"), before);
}
