// SQLite helpers and the shipped databases for tests.
#include "tests/support/Database.h"

#include <sqlite3.h>

#include "tests/support/Files.h"
#include "tests/support/Paths.h"
#include "tools/assetgen/DatabaseBuilder.h"

namespace support {

namespace fs = std::filesystem;

namespace {

// Calls `row` with the columns' names and texts (nullptr for NULL) of every row.
template <typename RowFn>
bool eachRow(const fs::path& db, const std::string& sql, RowFn row) {
    sqlite3* handle = nullptr;
    // Opened without the create flag, so a missing file is a failure and no empty database appears
    // in its place.
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed; closing a null one does nothing.
        sqlite3_close(handle);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    // Only the first statement of the text is compiled; anything after it is not run.
    bool ok = sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    int step = SQLITE_DONE;
    while (ok && (step = sqlite3_step(statement)) == SQLITE_ROW) {
        // The pointers belong to the statement and last only until the next step or finalize, so
        // the callback has to copy the texts it keeps.
        std::vector<std::pair<const char*, const char*>> columns;
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            columns.emplace_back(sqlite3_column_name(statement, i),
                                 reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
        row(columns);
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    // Anything other than SQLITE_DONE means that stepping stopped on an error, perhaps after some
    // rows were already passed on.
    return ok && step == SQLITE_DONE;
}

std::string shippedSql(const std::vector<std::string>& files) {
    assetgen::Substitutions subs{FOLIVRA_TEST_STORE_URL, binaryDir().string(), {}};
    // The scripts get the address with a closing slash; an empty one stays empty.
    if (!subs.storeUrl.empty() && subs.storeUrl.back() != '/') subs.storeUrl += '/';
    std::string sql;
    // The newline keeps a file that ends in a "--" comment from swallowing the first line of the
    // next.
    for (const std::string& name : files) sql += readFile(sourceDir() / "assets" / "db" / name) + "\n";
    return assetgen::substitute(sql, subs);
}

bool make(const fs::path& file, const std::string& sql, std::string* error) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    // A folder that could not be made shows up here as a failed open. An existing file is not
    // emptied first; the script runs on top of its contents.
    return exec(file, sql, Open::Create, error);
}

}   // namespace

bool exec(const fs::path& db, const std::string& sql, Open open, std::string* error) {
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (open == Open::Create ? SQLITE_OPEN_CREATE : 0);
    char* message = nullptr;
    bool ok = sqlite3_open_v2(db.c_str(), &handle, flags, nullptr) == SQLITE_OK &&
              sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    // Read before the close, while the handle still holds its error. A script error comes with its
    // own message, a failed open leaves it on the handle, and without a handle only the path can
    // be named.
    if (!ok && error) *error = message ? message : handle ? sqlite3_errmsg(handle) : "cannot open " + db.string();
    sqlite3_free(message);
    sqlite3_close(handle);
    return ok;
}

std::vector<Row> query(const fs::path& db, const std::string& sql) {
    std::vector<Row> rows;
    eachRow(db, sql, [&](const auto& columns) {
        Row& row = rows.emplace_back();
        // Columns sharing a name collapse into one entry with the last value, so joined queries
        // need aliases; table() keeps them apart by position.
        for (const auto& [name, text] : columns) row[name] = text ? text : "";
    });
    return rows;
}

Table table(const fs::path& db, const std::string& sql, const std::string& nullText) {
    Table rows;
    eachRow(db, sql, [&](const auto& columns) {
        auto& row = rows.emplace_back();
        for (const auto& column : columns) row.push_back(column.second ? column.second : nullText);
    });
    return rows;
}

std::string workingSql(ShippedRows rows) {
    if (rows == ShippedRows::No) return shippedSql({"working_schema.sql"});
    // The schema comes first because the rows need its tables. The shared rows go into the seed
    // database as well.
    return shippedSql({"working_schema.sql", "shared_rows.sql", "working_rows.sql"});
}

std::string seedSql(ShippedRows rows) {
    if (rows == ShippedRows::No) return shippedSql({"seed_schema.sql"});
    return shippedSql({"seed_schema.sql", "shared_rows.sql"});
}

bool makeWorkingDb(const fs::path& file, ShippedRows rows, std::string* error) {
    return make(file, workingSql(rows), error);
}

bool makeSeedDb(const fs::path& file, ShippedRows rows, std::string* error) { return make(file, seedSql(rows), error); }

}   // namespace support
