#include "EngineTestSupport.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/StyleScreen.h"
#include "engine2d/FileUtils.h"
#include "storage/SQLChapter.h"

namespace enginetest {

std::string ordinary(int n) {
    static const char* const kChars[] = {"天", "地", "玄", "黄", "宇", "宙", "洪", "荒", "日", "月"};
    std::string s;
    for (int i = 0; i < n; ++i) s += kChars[i % 10];
    return s;
}

void exec(const std::string& dbPath, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}

void PackageFixture::SetUp() {
    char pattern[] = "/tmp/folivra-engine-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    e2d::FileUtils::getInstance()->setWritablePath(root_);
    std::filesystem::create_directories(packageDir() + "typeface");
    std::filesystem::create_symlink(kFont, packageDir() + "typeface/hksjt.ttf");
    StyleScreen::setVisibleWidthOverride(720);
    exec(workingDb(), R"(
        CREATE TABLE susstaff (id INTEGER, banner INTEGER, paybanner INTEGER, sort INTEGER,
                               nightmodel INTEGER, fontmodel REAL, screenmodel REAL, kinsoku INTEGER);
        INSERT INTO susstaff VALUES (1, 0, 0, 1, 0, 0, 200, 0);
        CREATE TABLE susformat (ID INTEGER, icons TEXT, formatmodel INTEGER, upside REAL,
                                downside REAL, leftside REAL, rightside REAL, vertical REAL,
                                paragraph REAL, indent INTEGER);
        INSERT INTO susformat VALUES (1, 'f1.png', 1, 1, 1, 1, 1, 1.5, 0.5, 1);
        INSERT INTO susformat VALUES (2, 'f2.png', 0, 2, 2, 2, 2, 2, 1, 0);
        CREATE TABLE sustypeface (ID INTEGER PRIMARY KEY, name TEXT, path TEXT, type TEXT,
                                  sprite TEXT, size TEXT, typelink TEXT, typeface TEXT,
                                  downfinish INTEGER, typefinish INTEGER, typemodel INTEGER);
        INSERT INTO sustypeface VALUES (1, 'a', 'hksjt.ttf', 't', 's', '1MB', '', 'typeface.zip', 1, 1, 1);
        INSERT INTO sustypeface VALUES (2, 'b', 'hksjt.ttf', 't', 's', '1MB', '', 'b.zip', 1, 1, 0);
        CREATE TABLE susback (ID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, icons TEXT,
                              iconsed TEXT, bookback TEXT, fontR REAL, fontG REAL, fontB REAL,
                              daymodel INTEGER, backmodel INTEGER, backID INTEGER);
        INSERT INTO susback VALUES (1, 'day', 'i', 'i', 'b', 40.5, 35.2, 255.9, 0, 1, 1);
        INSERT INTO susback VALUES (2, 'day2', 'i', 'i', 'b', 10, 20, 30, 0, 0, 2);
        INSERT INTO susback VALUES (3, 'night', 'i', 'i', 'b', 100, 100, 100, 1, 1, 3);
        CREATE TABLE susrecord (bookID TEXT, name TEXT, readsection INTEGER, readchapter INTEGER,
                                readpage INTEGER, readtime TEXT, recordtime TEXT,
                                paragraph INTEGER, couple INTEGER, read INTEGER, sectionID INTEGER,
                                charoffset INTEGER DEFAULT -1);
    )");
}

void PackageFixture::TearDown() {
    StyleScreen::setVisibleWidthOverride(std::nullopt);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void PackageFixture::makeBook(const std::string& bookID,
                              const std::vector<std::pair<std::string, std::string>>& chapters) {
    std::string bookDir = packageDir() + bookID;
    std::filesystem::create_directories(bookDir);
    ASSERT_TRUE(SQLChapter::create_section_table(bookID));
    int section = 1;
    for (const auto& [path, text] : chapters) {
        ASSERT_TRUE(SQLChapter::insert_directory_model(bookID, section++, "chapter", path));
        if (text.empty()) continue;   // an empty text stands for a missing file
        std::filesystem::path file = bookDir + path;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(e2d::FileUtils::getInstance()->writeStringToFile(text, file.string()));
    }
}

}  // namespace enginetest
