// A throw-away data directory for storage tests: a temporary writable path with the package
// directory, the shipped working and seed databases, and raw SQLite helpers to set up and
// inspect rows behind the classes' backs.
#pragma once
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine2d/FileUtils.h"
#include "storage/SQLProtocol.h"
#include "tests/support/Database.h"
#include "tests/support/TempDir.h"

namespace testhome {

using Rows = std::vector<std::vector<std::string>>;

// Runs a script of statements (creating the file when missing); false on the first error.
inline bool exec(const std::string& db, const std::string& sql) {
    return support::exec(db, sql, support::Open::Create);
}

// Every row of a query, each column as text (NULL as "<null>" so tests can tell them apart).
inline Rows query(const std::string& db, const std::string& sql) { return support::table(db, sql, "<null>"); }

inline std::string scalar(const std::string& db, const std::string& sql) {
    Rows rows = query(db, sql);
    return rows.empty() || rows[0].empty() ? "<none>" : rows[0][0];
}

// Empties tables whose rows a test makes itself, with their AUTOINCREMENT counters (the
// shipped databases start with rows in most tables).
inline bool clearTables(const std::string& db, const std::vector<std::string>& tables) {
    std::string sql;
    for (const std::string& t : tables)
        sql += "DELETE FROM " + t + "; DELETE FROM sqlite_sequence WHERE name = '" + t + "';";
    return exec(db, sql);
}

// A fresh temporary writable path (W), an asset directory, and the package directory P with
// the working and the seed database as the program ships them (schema and rows). Removed again
// when the test ends.
class Home {
public:
    explicit Home(bool withDatabases = true) {
        root = folder_.path().string();
        writable = root + "/data/";
        assets = root + "/assets/";
        std::filesystem::create_directories(writable);
        std::filesystem::create_directories(assets);
        auto* files = e2d::FileUtils::getInstance();
        files->setWritablePath(writable);
        files->setSearchPaths({assets});
        package = writable + "com.tavrelo.Folivra/";
        if (withDatabases) {
            support::makeWorkingDb(working());
            support::makeSeedDb(seed());
        }
    }
    ~Home() {
        SQLProtocol::setTimeSource({});
        SQLProtocol::setCheckpointHook({});
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    std::string working() const { return package + "FolivraOne.db"; }
    std::string seed() const { return package + "FolivraBook.db"; }
    std::string book(const std::string& bookID) const { return package + bookID + "/" + bookID + ".db"; }

private:
    support::TempDir folder_{"storage"};

public:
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

}   // namespace testhome
