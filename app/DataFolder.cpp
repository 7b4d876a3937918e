// The package directory's checks at start: writability, damaged databases and packages, and
// the books put back on a rebuilt shelf.
#include "app/DataFolder.h"

#include <cstdio>
#include <filesystem>

#include "engine/BookProtocol.h"
#include "engine/ZipProtocol.h"
#include "engine2d/FileUtils.h"
#include "platform/ShareProtocol.h"
#include "storage/FileWrite.h"
#include "storage/PathRule.h"
#include "storage/SQLAccess.h"
#include "storage/SQLBook.h"
#include "storage/SQLDefault.h"
#include "storage/SQLProtocol.h"

const char* const DataFolder::kRebuilt = "书架数据已损坏，已重建";
const char* const DataFolder::kNotWritable = "存储空间不可写，阅读记录无法保存";

namespace {

namespace fs = std::filesystem;

// A probe file of a size any start needs to write anyway; false when the folder refuses it.
bool takesWrites(const std::string& package) {
    const std::string probe = package + ".write-check";
    const std::string block(64 * 1024, '\0');
    bool ok = FileWrite::whole(probe, block.data(), block.size());
    std::remove(probe.c_str());
    return ok;
}

// Moves a database and the journal files SQLite may keep beside it to `target` (+ suffix).
bool moveDatabase(const std::string& db, const std::string& target) {
    if (std::rename(db.c_str(), target.c_str()) != 0) return false;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        std::rename((db + suffix).c_str(), (target + suffix).c_str());
    return true;
}

void removeDatabase(const std::string& db) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::remove((db + suffix).c_str());
}

bool present(const std::string& path) { return e2d::FileUtils::getInstance()->isFileExist(path); }

}   // namespace

bool DataFolder::checkBeforeCopies() {
    // The checks open, move and remove database files: no kept connection may hold one.
    SQLAccess::closeConnections();
    std::string package = SQLProtocol::FileUtils_CreateOfDirectory();
    if (!takesWrites(package)) ShareProtocol::toast(kNotWritable);

    std::string seed = SQLProtocol::FileUtils_sqlite_Read();
    if (present(seed) && !SQLAccess::usable(seed, "sustypeface")) removeDatabase(seed);
    std::string typeface = package + "typeface.zip";
    if (present(typeface) && !ZipProtocol().unzipOpenFile(typeface)) std::remove(typeface.c_str());

    std::string working = SQLProtocol::FileUtils_sqlite_Write();
    if (!present(working) || SQLAccess::usable(working, "susbook")) return false;
    return moveDatabase(working, working + ".broken-" + SQLProtocol::getCurrentTime());
}

int DataFolder::restoreBooks() {
    std::string package = SQLProtocol::FileUtils_CreateOfDirectory();
    std::error_code ec;
    int restored = 0;
    for (const auto& entry : fs::directory_iterator(package, ec)) {
        std::string bookID = entry.path().filename().string();
        if (!entry.is_directory() || !PathRule::isPlainName(bookID) || !present(package + bookID + "/init.txt"))
            continue;
        std::string name;
        if (SQLBook::get_book_name(bookID, name) || SQLDefault::get_default_model(bookID)) continue;
        if (!BookProtocol::FileUtils_BookOfJsonToName(bookID, name)) continue;
        // The author and the store's link are lost with the old database.
        std::string now = SQLProtocol::getCurrentTime();
        if (!SQLBook::insert_book_model(bookID, name, "", "", "", "", name + "-", "", "", now, true, bookID + ".zip",
                                        "", now))
            continue;
        if (SQLBook::update_book_storefinish(bookID) && BookProtocol::FileUtils_BookOfJsonToBackstory(bookID))
            ++restored;
        else SQLBook::del_book_bookself(bookID);
    }
    return restored;
}
