// A throw-away data directory for storage tests: a temporary writable path with the package
// directory, small working and seed databases with the columns the storage classes use, and
// raw SQLite helpers to set up and inspect rows behind the classes' backs.
#pragma once
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine2d/FileUtils.h"
#include "storage/SQLProtocol.h"

namespace testhome {

inline const char* kWorkingSchema = R"SQL(
CREATE TABLE susstaff (id INTEGER PRIMARY KEY, banner INTEGER, paybanner INTEGER, sort INTEGER,
  nightmodel INTEGER, fontmodel REAL, screenmodel REAL);
INSERT INTO susstaff VALUES (1, 1, 0, 1, 0, 0, 200);
CREATE TABLE susbook (bookID TEXT PRIMARY KEY, name TEXT, author TEXT, size TEXT, profile TEXT,
  category TEXT, storename TEXT, storesprite TEXT, storelink TEXT, storetime TEXT,
  storefinish INTEGER, property INTEGER, bookname TEXT, booksprite TEXT, booktime TEXT,
  bookfinish INTEGER, bookdelete INTEGER, directoryfinish INTEGER);
CREATE TABLE susrecord (bookID TEXT, name TEXT, readsection INTEGER, readchapter INTEGER,
  readpage INTEGER, readtime TEXT, recordtime TEXT, paragraph INTEGER, couple INTEGER,
  read INTEGER, sectionID INTEGER DEFAULT 0);
CREATE TABLE susback (ID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, icons TEXT, iconsed TEXT,
  bookback TEXT, fontR REAL, fontG REAL, fontB REAL, daymodel INTEGER, backmodel INTEGER,
  backID INTEGER);
CREATE TABLE sustypeface (ID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, path TEXT, type TEXT,
  sprite TEXT, size TEXT, typelink TEXT, typeface TEXT, downfinish INTEGER, typefinish INTEGER,
  typemodel INTEGER);
CREATE TABLE susformat (ID INTEGER PRIMARY KEY, icons TEXT, formatmodel INTEGER, upside REAL,
  downside REAL, leftside REAL, rightside REAL, vertical REAL, paragraph REAL, indent INTEGER);
CREATE TABLE susflip (ID INTEGER PRIMARY KEY, name TEXT, sprite TEXT, flipmodel INTEGER);
CREATE TABLE suscategory (ID INTEGER PRIMARY KEY, categoryID TEXT, icon TEXT, sprite TEXT,
  type TEXT, time TEXT, pagenum INTEGER);
INSERT INTO suscategory VALUES (1, 'recommend', '', '', 'list', '', 0);
INSERT INTO suscategory VALUES (2, 'popular', '', '', 'list', '', 0);
INSERT INTO suscategory VALUES (3, 'search', '', '', 'list', '', 0);
INSERT INTO suscategory VALUES (4, 'sishu', 'class_001.png', '四书五经', 'classified', '', 0);
INSERT INTO suscategory VALUES (5, 'tangshi', 'class_002.png', '唐诗', 'classified', '', 0);
CREATE TABLE susdefault (defaultID TEXT PRIMARY KEY, name TEXT, author TEXT, size TEXT,
  profile TEXT, category TEXT, storename TEXT, storesprite TEXT, storelink TEXT, bookname TEXT,
  booklink TEXT, booktime TEXT, bookfinish INTEGER);
)SQL";

inline const char* kSeedSchema = R"SQL(
CREATE TABLE sustypeface (ID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, path TEXT, type TEXT,
  sprite TEXT, size TEXT, typelink TEXT, typeface TEXT);
CREATE TABLE susdefault (defaultID TEXT PRIMARY KEY, name TEXT, author TEXT, size TEXT,
  profile TEXT, category TEXT, storename TEXT, storesprite TEXT, storelink TEXT, bookname TEXT,
  booklink TEXT);
CREATE TABLE susback (ID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, icons TEXT, iconsed TEXT,
  bookback TEXT, fontR REAL, fontG REAL, fontB REAL, daymodel INTEGER, backmodel INTEGER,
  backID INTEGER);
)SQL";

using Rows = std::vector<std::vector<std::string>>;

// Runs a script of statements; false on the first error.
inline bool exec(const std::string& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    bool ok = sqlite3_open(db.c_str(), &handle) == SQLITE_OK &&
              sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(handle);
    return ok;
}

// Every row of a query, each column as text (NULL as "<null>" so tests can tell them apart).
// The file is opened for writing (never created): a read-only reader of a write-ahead-log
// database leaves its log and shared-memory files behind, which a test of the files would see.
inline Rows query(const std::string& db, const std::string& sql) {
    Rows rows;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const unsigned char* t = sqlite3_column_text(stmt, i);
                row.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return rows;
}

inline std::string scalar(const std::string& db, const std::string& sql) {
    Rows rows = query(db, sql);
    return rows.empty() || rows[0].empty() ? "<none>" : rows[0][0];
}

// A fresh temporary writable path (W), an asset directory, and the package directory P with
// a working and a seed database. Removed again when the test ends.
class Home {
public:
    explicit Home(bool withDatabases = true) {
        char pattern[] = "/tmp/folivra-test-XXXXXX";
        root = mkdtemp(pattern);
        writable = root + "/data/";
        assets = root + "/assets/";
        std::filesystem::create_directories(writable);
        std::filesystem::create_directories(assets);
        auto* files = e2d::FileUtils::getInstance();
        files->setWritablePath(writable);
        files->setSearchPaths({assets});
        package = writable + "com.tavrelo.Folivra/";
        if (withDatabases) {
            std::filesystem::create_directories(package);
            exec(working(), kWorkingSchema);
            exec(seed(), kSeedSchema);
        }
    }
    ~Home() {
        SQLProtocol::setTimeSource({});
        SQLProtocol::setCheckpointHook({});
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    std::string working() const { return package + "FolivraOne.db"; }
    std::string seed() const { return package + "FolivraBook.db"; }
    std::string book(const std::string& bookID) const { return package + bookID + "/" + bookID + ".db"; }

    std::string root, writable, assets, package;
};

// A local time as the clock of the storage layer sees it.
inline std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace testhome
