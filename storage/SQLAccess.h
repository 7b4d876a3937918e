// The one access pattern of the storage classes: every call runs one statement (or one short
// exclusive batch) on its database file's connection (kept open by SQLConnection) and answers
// a success flag. With SQLConnection and SQLUpgrade this is the only code that talks to
// SQLite. Text values always travel as bound parameters; table names that carry a list name or
// a section number go through quoteIdentifier. Nothing here throws or logs.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine2d/Variant.h"

// One bound parameter of a statement: a text, an integer or a real.
class SQLValue {
public:
    enum class Kind { Text, Int, Real };
    SQLValue(const std::string& text) : kind_(Kind::Text), text_(text) {}
    SQLValue(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
    SQLValue(int value) : kind_(Kind::Int), int_(value) {}
    SQLValue(bool flag) : kind_(Kind::Int), int_(flag ? 1 : 0) {}
    SQLValue(double value) : kind_(Kind::Real), real_(value) {}
    static SQLValue sixDecimals(double value);   // a real rounded as "%.6f" writes it

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    long long integer() const { return int_; }
    double real() const { return real_; }

private:
    Kind kind_;
    std::string text_;
    long long int_ = 0;
    double real_ = 0;
};

using SQLParams = std::vector<SQLValue>;

// One statement of a batch.
struct SQLStatement {
    std::string sql;
    SQLParams params;
};

class SQLAccess {
public:
    using Row = std::vector<std::string>;   // every column of one row as text, NULL as ""

    // test: true when the query yields at least one row; false when it yields none, or the
    // database cannot be opened or the statement fails.
    static bool test(const std::string& db, const std::string& sql, const SQLParams& params = {});

    // single value: calls onRow for each row in the query's order (so the last row wins when
    // the caller assigns its outputs); true when at least one row came back. On failure onRow
    // is never called.
    static bool rows(const std::string& db, const std::string& sql, const SQLParams& params,
                     const std::function<void(const Row&)>& onRow);

    // list: empties out, then appends one VariantMap of strings (keys = column names) per row;
    // true when at least one row was added. When the database cannot be opened or the statement
    // cannot be prepared, out keeps what it held.
    static bool list(const std::string& db, const std::string& sql, const SQLParams& params, e2d::VariantList& out);

    // change: runs one statement to its end; true when it succeeded (also when it touched no row).
    static bool change(const std::string& db, const std::string& sql, const SQLParams& params = {});

    // batch: "BEGIN EXCLUSIVE", the statements in order up to the first that fails, then "COMMIT"
    // or "ROLLBACK"; true only when the commit succeeded. A failed batch leaves no trace.
    static bool batch(const std::string& db, const std::vector<SQLStatement>& statements);

    // row batch: in one exclusive transaction the statements of `first` (each must succeed),
    // then one statement, prepared once, run for each row of parameters. Answers how many rows
    // were stored: 0 when the transaction was not committed. A row that fails is dropped alone
    // (SkipRow) or undoes the whole transaction (RollBackAll).
    enum class OnFailedRow { SkipRow, RollBackAll };
    static size_t rowBatch(const std::string& db, const std::vector<SQLStatement>& first, const std::string& sql,
                           const std::vector<SQLParams>& rows, OnFailedRow onFailed);

    // Closes every connection the calling thread keeps (their logs are folded back into the
    // database files); its next call opens its database again.
    static void closeConnections();

    // usable: the file exists, opens as a database (it is never created here), passes SQLite's
    // quick check, and holds the table; false for an empty, damaged or foreign file.
    static bool usable(const std::string& db, const std::string& table);

    // Column text readings: the leading decimal number (0 for "" or no number).
    static int toInt(const std::string& text);
    static float toFloat(const std::string& text);

    // SQLite identifier quoting: "name" with embedded double quotes doubled.
    static std::string quoteIdentifier(const std::string& name);

    // Test hook: called with the index of each batch statement (or row) after it succeeded,
    // before the next runs (crash-safety tests stop the process there). Empty in the program.
    static std::function<void(size_t)>& batchStepHook();
};
