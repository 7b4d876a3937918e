// The cached store lists, one table "susstore_" + list name each, in the working database.
#include "storage/SQLStore.h"

#include "storage/PathRule.h"
#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"

namespace {
// Caches each store list in a table of its own, which create_store_table empties by building it
// anew before rows are inserted. Single and bulk inserts share insertRow for the statement and
// rowParams for its values, so both store the same columns. The get_store_model overloads then
// answer whether a list has rows, how many, or the rows themselves.
std::string db() { return SQLProtocol::FileUtils_sqlite_WritePath(); }
std::string tableName(const std::string& name) { return "susstore_" + name; }
// SQLite cannot bind a table name as a parameter, so the name is quoted into the statement text. A
// list called hot becomes the table susstore_hot.
std::string table(const std::string& name) { return SQLAccess::quoteIdentifier(tableName(name)); }
}   // namespace

bool SQLStore::check_store_table(const std::string& name) {
    // Here the table name is an ordinary value to compare, so it is bound in its unquoted form.
    return SQLAccess::test(db(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {tableName(name)});
}

bool SQLStore::create_store_table(const std::string& name) {
    // Dropping and creating go together so that a failure leaves the old list as it was.
    return SQLAccess::batch(db(), {{"DROP TABLE IF EXISTS " + table(name), {}},
                                   {"CREATE TABLE " + table(name) +
                                        " (storeID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, author TEXT, "
                                        "size TEXT, profile TEXT, storename TEXT, storesprite TEXT, booksprite TEXT, "
                                        "category TEXT, time TEXT)",
                                    {}}});
}

namespace {
std::string insertRow(const std::string& listName) {
    // storeID is left out so that SQLite numbers the rows as they arrive. The nine columns must
    // keep the order of the values in rowParams.
    return "INSERT INTO " + table(listName) +
           " (name, author, size, profile, storename, storesprite, booksprite, category, time) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
}

SQLParams rowParams(const SQLStore::StoreRow& row, const std::string& coverBase, const std::string& coverDir,
                    const std::string& listName, const std::string& day) {
    // Name A and author B give A-B. The column keeps this text as it is, while the cover's file
    // name is derived through cover_file_name, so code looking for the file should use booksprite
    // or that function.
    const std::string storename = row.name + "-" + row.author;
    return {row.name,
            row.author,
            row.size,
            row.profile,
            storename,
            coverBase + row.coverPath,
            coverDir + SQLStore::cover_file_name(storename) + ".png",
            listName,
            day};
}
}   // namespace

bool SQLStore::insert_store_model(const std::string& name, const std::string& author, const std::string& size,
                                  const std::string& profile, const std::string& coverBase,
                                  const std::string& coverPath, const std::string& coverDir,
                                  const std::string& listName, const std::string& day) {
    return SQLAccess::change(db(), insertRow(listName),
                             rowParams({name, author, size, profile, coverPath}, coverBase, coverDir, listName, day));
}

int SQLStore::insert_store_models(const std::vector<StoreRow>& rows, const std::string& coverBase,
                                  const std::string& coverDir, const std::string& listName, const std::string& day) {
    std::vector<SQLParams> params;
    params.reserve(rows.size());
    for (const StoreRow& row : rows) params.push_back(rowParams(row, coverBase, coverDir, listName, day));
    return static_cast<int>(
        SQLAccess::rowBatch(db(), {}, insertRow(listName), params, SQLAccess::OnFailedRow::SkipRow));
}

std::string SQLStore::cover_file_name(const std::string& storename) {
    // The names come from the store server; the file is written where booksprite points.
    return PathRule::plainName(storename);
}

bool SQLStore::get_store_model(const std::string& name) {
    // One row is enough to prove that the list is not empty, so LIMIT 1 spares reading the others.
    return SQLAccess::test(db(), "SELECT storeID FROM " + table(name) + " LIMIT 1");
}

bool SQLStore::get_store_model(const std::string& name, int& count) {
    // COUNT gives a row even for an empty table, so an empty list answers true with count 0,
    // unlike the overload above, which answers false.
    return SQLAccess::rows(db(), "SELECT COUNT(*) FROM " + table(name), {},
                           [&](const SQLAccess::Row& row) { count = SQLAccess::toInt(row[0]); });
}

bool SQLStore::get_store_model(const std::string& name, e2d::VariantList& out) {
    // Sorting by storeID returns the rows in the order they were inserted. The time column is not
    // part of the result.
    return SQLAccess::list(db(),
                           "SELECT storeID, name, author, size, profile, storename, storesprite, booksprite, category "
                           "FROM " +
                               table(name) + " ORDER BY storeID",
                           {}, out);
}
