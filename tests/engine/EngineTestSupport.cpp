/*
 * Builds the surroundings the engine tests run in: a temporary package directory, a working
 * database with known rows, and books made on demand. SetUp points the engine's global file and
 * width settings at these before a test body runs, and makeBook then adds chapters below the same
 * root. Paths are joined as plain strings, so their slashes matter.
 */
#include "EngineTestSupport.h"

#include <filesystem>

#include "engine/StyleScreen.h"
#include "engine2d/FileUtils.h"
#include "storage/SQLChapter.h"
#include "tests/support/Database.h"

namespace enginetest {

// Repeats the ten characters in order: n = 12 gives all ten, then the first two again. Zero or
// less gives an empty string.
std::string ordinary(int n) {
    static const char* const kChars[] = {"天", "地", "玄", "黄", "宇", "宙", "洪", "荒", "日", "月"};
    std::string s;
    for (int i = 0; i < n; ++i) s += kChars[i % 10];
    return s;
}

// A failed ASSERT leaves only this function; the caller carries on, with the test already marked
// as failed.
void exec(const std::string& dbPath, const std::string& sql) {
    std::string error;
    ASSERT_TRUE(support::exec(dbPath, sql, support::Open::Create, &error)) << error << "\n" << sql;
}

void PackageFixture::SetUp() {
    folder_ = std::make_unique<support::TempDir>("engine");
    root_ = folder_->path().string();
    e2d::FileUtils::getInstance()->setWritablePath(root_);
    std::filesystem::create_directories(packageDir() + "typeface");
    std::filesystem::create_symlink(kFont, packageDir() + "typeface/hksjt.ttf");
    // This setting outlives the fixture object, so TearDown has to clear it or later tests in the
    // process would keep the width of 720.
    StyleScreen::setVisibleWidthOverride(720);
    std::string error;
    ASSERT_TRUE(support::makeWorkingDb(workingDb(), support::ShippedRows::Yes, &error)) << error;
    // The fixture's own formats, typefaces and backgrounds in place of the shipped ones.
    exec(workingDb(), R"(
        UPDATE susstaff SET banner = 0, kinsoku = 0;
        DELETE FROM susformat;
        INSERT INTO susformat (ID, icons, formatmodel, upside, downside, leftside, rightside, vertical, paragraph,
                               indent)
          VALUES (1, 'f1.png', 1, 1, 1, 1, 1, 1.5, 0.5, 1), (2, 'f2.png', 0, 2, 2, 2, 2, 2, 1, 0);
        DELETE FROM sustypeface;
        INSERT INTO sustypeface VALUES (1, 'a', 'hksjt.ttf', 't', 's', '1MB', '', 'typeface.zip', 1, 1, 1),
                                       (2, 'b', 'hksjt.ttf', 't', 's', '1MB', '', 'b.zip', 1, 1, 0);
        DELETE FROM susback;
        INSERT INTO susback VALUES (1, 'day', 'i', 'i', 'b', 40.5, 35.2, 255.9, 0, 1, 1),
                                   (2, 'day2', 'i', 'i', 'b', 10, 20, 30, 0, 0, 2),
                                   (3, 'night', 'i', 'i', 'b', 100, 100, 100, 1, 1, 3);
    )");
}

void PackageFixture::TearDown() {
    StyleScreen::setVisibleWidthOverride(std::nullopt);
    folder_.reset();
}

// Each chapter path must start with a slash, as it is appended straight to the book's directory.
// Sections are numbered from 1 in the given order, and an empty text still uses up its number:
// with the second of three texts empty, sections 1 to 3 are listed but only 1 and 3 get files.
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

}   // namespace enginetest
