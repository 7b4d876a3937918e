/*
 * Gives the page tables of an opened database their missing chapterID index. The schema itself
 * tells which tables lack one, so a file that is up to date costs a single query, and the indexes
 * are created together in one transaction.
 */
#include "storage/SchemaUpgrade.h"

#include <sqlite3.h>

#include <vector>

#include "storage/SQLAccess.h"

namespace {

// Page tables without their chapterID index.
std::vector<std::string> unindexedPageTables(sqlite3* db) {
    std::vector<std::string> tables;
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT t.name FROM sqlite_master t WHERE t.type = 'table' AND t.name GLOB 'suschapter_*' AND NOT EXISTS "
        "(SELECT 1 FROM sqlite_master i WHERE i.type = 'index' AND i.name = t.name || '_chapterID')";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return tables;
}

}  // namespace

std::string SchemaUpgrade::pageIndex(const std::string& table) {
    // The index name has to match the one unindexedPageTables looks for, the table name plus
    // "_chapterID".
    return "CREATE INDEX IF NOT EXISTS " + SQLAccess::quoteIdentifier(table + "_chapterID") + " ON " +
           SQLAccess::quoteIdentifier(table) + " (chapterID)";
}

void SchemaUpgrade::apply(sqlite3* db) {
    std::vector<std::string> tables = unindexedPageTables(db);
    if (tables.empty()) return;
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    // A statement that fails does not stop the others; its table is still unindexed and is found
    // again by the next call.
    for (const std::string& table : tables) sqlite3_exec(db, pageIndex(table).c_str(), nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}
