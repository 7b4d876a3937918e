// The upgrades of database files from earlier versions.
#include "storage/SQLUpgrade.h"

#include <sqlite3.h>

#include <vector>

#include "storage/SQLAccess.h"
#include "storage/SQLConnection.h"
#include "storage/SQLProtocol.h"

namespace {

// The text rows of a query without parameters on an open handle.
std::vector<std::string> column0(sqlite3* db, const std::string& sql) {
    // The rows are copied out and the statement is finalized before returning, so a caller can
    // change the schema without a read of its own still open. A failed prepare gives an empty
    // list, just as a query without rows does, and NULL values are skipped.
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            if (const unsigned char* text = sqlite3_column_text(stmt, 0))
                out.emplace_back(reinterpret_cast<const char*>(text));
    sqlite3_finalize(stmt);
    return out;
}

bool hasColumn(sqlite3* db, const std::string& table, const std::string& column) {
    for (const std::string& name :
         column0(db, "SELECT name FROM pragma_table_info(" + SQLAccess::quoteIdentifier(table) + ")"))
        if (name == column) return true;
    return false;
}

bool addColumn(sqlite3* db, const std::string& table, const std::string& column, const std::string& declaration) {
    if (hasColumn(db, table, column)) return true;
    const std::string sql = "ALTER TABLE " + SQLAccess::quoteIdentifier(table) + " ADD COLUMN " +
                            SQLAccess::quoteIdentifier(column) + " " + declaration;
    // The outcome is judged by reading the columns again, not by this statement's result: a column
    // that another connection added in the meantime also counts as success.
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    return hasColumn(db, table, column);
}

bool hasTable(sqlite3* db, const std::string& table) {
    return !column0(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = " +
                            SQLAccess::quoteIdentifier(table))
                .empty();
}

// Layouts made by the line walk of an earlier version (user_version below kLayoutVersion) are
// forgotten: their page starts would not meet the lines the walk gives now (version 1 keeps
// the SPACE between western words). Their chapters are laid out again when next read.
void forgetOldLayouts(sqlite3* db) {
    const std::vector<std::string> version = column0(db, "PRAGMA user_version");
    // SQLite reports 0 for a file that was never stamped. With kLayoutVersion 1, 0 is below it, so
    // the layouts go and the file is stamped 1; at the next opening 1 >= 1 returns here.
    if (version.empty() || std::stoi(version[0]) >= SQLUpgrade::kLayoutVersion) return;
    if (hasTable(db, "sussection") &&
        sqlite3_exec(db, "DELETE FROM sussection", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;   // tried again at the next opening
    // The stamp is written only after the delete went through, otherwise old layouts would pass as
    // current ones. A file without the table has nothing to delete and is stamped directly.
    const std::string set = "PRAGMA user_version = " + std::to_string(SQLUpgrade::kLayoutVersion);
    sqlite3_exec(db, set.c_str(), nullptr, nullptr, nullptr);
}

}   // namespace

std::string SQLUpgrade::pageIndex(const std::string& table) {
    // The suffix must stay the same as in the query of apply, which finds unindexed tables by this
    // name: "suschapter_12" gets "suschapter_12_chapterID". With another suffix every opening
    // would take the table for unindexed.
    return "CREATE INDEX IF NOT EXISTS " + SQLAccess::quoteIdentifier(table + "_chapterID") + " ON " +
           SQLAccess::quoteIdentifier(table) + " (chapterID)";
}

void SQLUpgrade::apply(sqlite3* db) {
    // Page tables without their chapterID index.
    const std::vector<std::string> tables = column0(
        db,
        "SELECT t.name FROM sqlite_master t WHERE t.type = 'table' AND t.name GLOB 'suschapter_*' AND NOT EXISTS "
        "(SELECT 1 FROM sqlite_master i WHERE i.type = 'index' AND i.name = t.name || '_chapterID')");
    // One transaction for all the indexes saves a commit per table. If COMMIT fails, the ROLLBACK
    // keeps the handle from being left inside an open transaction, which would make a later BEGIN
    // fail.
    if (!tables.empty() && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
        for (const std::string& table : tables) sqlite3_exec(db, pageIndex(table).c_str(), nullptr, nullptr, nullptr);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (hasTable(db, "sussection"))
        for (const char* column : {"widthmodel", "heightmodel", "kinsoku", "scriptmodel"})
            addColumn(db, "sussection", column, "INTEGER");
    forgetOldLayouts(db);
}

bool SQLUpgrade::add_column(const std::string& db, const std::string& table, const std::string& column,
                            const std::string& declaration) {
    sqlite3* handle = SQLConnection::get(db);
    return handle && addColumn(handle, table, column, declaration);
}

bool SQLUpgrade::upgrade_working_database() {
    const std::string db = SQLProtocol::FileUtils_sqlite_Write();
    // Each result is kept in its own variable before they are combined; chaining the calls with &&
    // would skip the remaining columns after the first failure. SQLite accepts an added NOT NULL
    // column only with a default that is not NULL, hence the DEFAULT in each declaration.
    bool staff = add_column(db, "susstaff", "kinsoku", "INTEGER NOT NULL DEFAULT 1");
    bool folder = add_column(db, "susstaff", "importfolder", "TEXT NOT NULL DEFAULT ''");
    bool script = add_column(db, "susstaff", "scriptmodel", "INTEGER NOT NULL DEFAULT 0");
    bool record = add_column(db, "susrecord", "charoffset", "INTEGER NOT NULL DEFAULT -1");
    return staff && folder && script && record;
}
