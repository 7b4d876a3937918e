// The access pattern shared by every storage class: one statement or one exclusive batch on
// the database's kept connection. No statement or row outlives a call, and no call leaves a
// transaction open.
#include "storage/SQLAccess.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

#include "storage/SQLConnection.h"

namespace {

// Runs SQL for the storage classes over connections that stay open between calls, so a call must
// not leave a statement or transaction behind on them. The usual path is to fetch the handle,
// prepare and bind, step to the end, finalize, and then let finish roll back whatever is still
// open. query serves test and rows, while execute serves change and both batch forms. usable
// stands apart: it opens a private connection and closes it itself.
sqlite3* openDatabase(const std::string& db) { return SQLConnection::get(db); }

// Ends a call: a transaction that a failed statement left open is rolled back.
void finish(sqlite3* handle) {
    if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Binds params in order to the statement's parameters; false when one does not bind.
bool bind(sqlite3_stmt* stmt, const SQLParams& params) {
    // SQLite numbers parameters from 1. A list longer than the statement's placeholders fails with
    // a range error, while a shorter one binds without complaint and leaves the rest NULL.
    int index = 1;
    for (const SQLValue& value : params) {
        int rc = SQLITE_OK;
        switch (value.kind()) {
        case SQLValue::Kind::Text:
            // SQLITE_TRANSIENT makes SQLite copy the text, so params may be destroyed before the
            // statement is stepped.
            rc = sqlite3_bind_text(stmt, index, value.text().c_str(), static_cast<int>(value.text().size()),
                                   SQLITE_TRANSIENT);
            break;
        case SQLValue::Kind::Int: rc = sqlite3_bind_int64(stmt, index, value.integer()); break;
        case SQLValue::Kind::Real: rc = sqlite3_bind_double(stmt, index, value.real()); break;
        }
        if (rc != SQLITE_OK) return false;
        ++index;
    }
    return true;
}

// Prepares sql and binds params in order; null when either fails.
sqlite3_stmt* prepare(sqlite3* handle, const std::string& sql, const SQLParams& params) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK || !bind(stmt, params)) {
        // Serves both failures: after a failed prepare stmt is null and this does nothing, after a
        // failed bind it frees the statement.
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its length. Using the count keeps NUL bytes inside a text.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return "";
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Steps a query to its end; onRow gets every row. False when preparation fails.
bool query(const std::string& db, const std::string& sql, const SQLParams& params,
           const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3* handle = openDatabase(db);
    if (!handle) return false;
    sqlite3_stmt* stmt = prepare(handle, sql, params);
    if (!stmt) return false;
    while (sqlite3_step(stmt) == SQLITE_ROW) onRow(stmt);
    sqlite3_finalize(stmt);
    finish(handle);
    return true;
}

// Runs one statement on an open handle to its end.
bool execute(sqlite3* handle, const std::string& sql, const SQLParams& params) {
    sqlite3_stmt* stmt = prepare(handle, sql, params);
    if (!stmt) return false;
    int rc;
    // Result rows are passed over. rc keeps the code that ended the loop, and anything but
    // SQLITE_DONE, such as a busy or constraint error, counts as failure.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

}   // namespace

// Going through text drops the noise of a widened float: 0.1f arrives as about 0.1000000015, is
// written as "0.100000" and read back as 0.1.
SQLValue SQLValue::sixDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return SQLValue(std::strtod(text, nullptr));
}

bool SQLAccess::test(const std::string& db, const std::string& sql, const SQLParams& params) {
    bool found = false;
    bool ok = query(db, sql, params, [&](sqlite3_stmt*) { found = true; });
    return ok && found;
}

bool SQLAccess::rows(const std::string& db, const std::string& sql, const SQLParams& params,
                     const std::function<void(const Row&)>& onRow) {
    bool found = false;
    bool ok = query(db, sql, params, [&](sqlite3_stmt* stmt) {
        Row row;
        int count = sqlite3_column_count(stmt);
        for (int i = 0; i < count; ++i) row.push_back(columnText(stmt, i));
        found = true;
        onRow(row);
    });
    return ok && found;
}

bool SQLAccess::list(const std::string& db, const std::string& sql, const SQLParams& params, e2d::VariantList& out) {
    bool added = false;
    sqlite3* handle = openDatabase(db);
    if (!handle) return false;
    sqlite3_stmt* stmt = prepare(handle, sql, params);
    if (!stmt) return false;
    // Cleared only once the statement is prepared, so after a false result the list may be empty
    // (no rows) or untouched (no database, bad statement).
    out.clear();
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        e2d::VariantMap row;
        int count = sqlite3_column_count(stmt);
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(stmt, i);
            // Columns with the same name would overwrite one another in the map, so a join needs
            // distinct aliases.
            row[name ? name : ""] = e2d::Variant(columnText(stmt, i));
        }
        out.push_back(e2d::Variant(std::move(row)));
        added = true;
    }
    sqlite3_finalize(stmt);
    finish(handle);
    return added;
}

bool SQLAccess::change(const std::string& db, const std::string& sql, const SQLParams& params) {
    sqlite3* handle = openDatabase(db);
    if (!handle) return false;
    bool ok = execute(handle, sql, params);
    finish(handle);
    return ok;
}

bool SQLAccess::batch(const std::string& db, const std::vector<SQLStatement>& statements) {
    sqlite3* handle = openDatabase(db);
    if (!handle) return false;
    if (!execute(handle, "BEGIN EXCLUSIVE", {})) {
        finish(handle);
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < statements.size() && ok; ++i) {
        ok = execute(handle, statements[i].sql, statements[i].params);
        if (ok && batchStepHook()) batchStepHook()(i);
    }
    // A COMMIT that fails can leave the transaction open, which is why finish has to come after
    // it.
    bool committed = ok && execute(handle, "COMMIT", {});
    finish(handle);
    return committed;
}

size_t SQLAccess::rowBatch(const std::string& db, const std::vector<SQLStatement>& first, const std::string& sql,
                           const std::vector<SQLParams>& rows, OnFailedRow onFailed) {
    sqlite3* handle = openDatabase(db);
    if (!handle) return 0;
    bool ok = execute(handle, "BEGIN EXCLUSIVE", {});
    for (size_t i = 0; ok && i < first.size(); ++i) ok = execute(handle, first[i].sql, first[i].params);
    // Prepared without values; the loop below binds one row at a time to the same statement.
    sqlite3_stmt* stmt = ok ? prepare(handle, sql, {}) : nullptr;
    size_t stored = 0;
    ok = ok && stmt != nullptr;
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        bool rowOk = bind(stmt, rows[i]) && sqlite3_step(stmt) == SQLITE_DONE;
        // A stepped statement must be reset before it can be bound again. Clearing the bindings
        // stops a short row from inheriting values of the row before.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rowOk) {
            ++stored;
            if (batchStepHook()) batchStepHook()(i);
        } else if (onFailed == OnFailedRow::RollBackAll || sqlite3_get_autocommit(handle)) {
            ok = false;   // also when the failure (a full disk, say) ended the transaction itself
        }
    }
    sqlite3_finalize(stmt);
    bool committed = ok && execute(handle, "COMMIT", {});
    finish(handle);
    // Of three rows with a failing second, SkipRow gives 2 and RollBackAll gives 0, provided the
    // commit works. An empty list gives 0 even when the statements of `first` were committed.
    return committed ? stored : 0;
}

void SQLAccess::closeConnections() { SQLConnection::closeAll(); }

bool SQLAccess::usable(const std::string& db, const std::string& table) {
    sqlite3* handle = nullptr;
    // Read-write, so that a journal left by a cut-off transaction is rolled back first.
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed all
        // the same.
        sqlite3_close(handle);
        return false;
    }
    sqlite3_stmt* stmt = prepare(handle, "PRAGMA quick_check", {});
    // quick_check reports a sound file as a single row "ok"; otherwise its first row describes a
    // problem.
    bool ok = stmt && sqlite3_step(stmt) == SQLITE_ROW && columnText(stmt, 0) == "ok";
    sqlite3_finalize(stmt);
    stmt = ok ? prepare(handle, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {table}) : nullptr;
    ok = stmt && sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    // Both statements are finalized by now; sqlite3_close refuses to close a connection that still
    // has one.
    sqlite3_close(handle);
    return ok;
}

int SQLAccess::toInt(const std::string& text) { return e2d::Variant(text).asInt(); }

float SQLAccess::toFloat(const std::string& text) { return e2d::Variant(text).asFloat(); }

// Needed because an identifier cannot be a bound parameter: a"b becomes "a""b".
std::string SQLAccess::quoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// One hook serves batch and rowBatch for all databases; returning a reference lets a test assign
// it.
std::function<void(size_t)>& SQLAccess::batchStepHook() {
    static std::function<void(size_t)> hook;
    return hook;
}
