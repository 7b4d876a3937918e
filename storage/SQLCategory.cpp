// The control rows of the store's cached lists ("suscategory") of the working database.
#include "storage/SQLCategory.h"

#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"

namespace {
// Runs the SQL for suscategory rows, found by categoryID, and for the susstore_ tables that belong
// to them. A list is refreshed by stamping its row with the day, setting pagenum to 0 and emptying
// its table in one batch, so the page count and the stored entries stay in step. The one-argument
// update_category_store then counts pages up from 0. Rows are only read and updated here, so a
// name without a row stays without one.
std::string db() { return SQLProtocol::FileUtils_sqlite_WritePath(); }

// Statements 2 and 3 of a refresh: empty the list's table and restart its storeID counter.
void appendEmptyList(std::vector<SQLStatement>& batch, const std::string& name) {
    const std::string table = "susstore_" + name;
    batch.push_back({"DELETE FROM " + SQLAccess::quoteIdentifier(table), {}});
    // An emptied AUTOINCREMENT table goes on counting: after 40 rows the next ID would be 41, and
    // with seq back at 0 it is 1. The table name is a plain value to compare here, so it is bound
    // unquoted.
    batch.push_back({"UPDATE sqlite_sequence SET seq = 0 WHERE name = ?", {table}});
}
}   // namespace

bool SQLCategory::check_category_time(const std::string& day, const std::string& name) {
    return SQLAccess::test(db(), "SELECT ID FROM suscategory WHERE categoryID = ? AND time = ?", {name, day});
}

// With no row of this name the lambda does not run and count keeps the caller's value.
bool SQLCategory::get_category_pagenum(const std::string& name, int& count) {
    return SQLAccess::rows(db(), "SELECT pagenum FROM suscategory WHERE categoryID = ?", {name},
                           [&](const SQLAccess::Row& row) { count = SQLAccess::toInt(row[0]); });
}

bool SQLCategory::update_category_store(const std::string& name) {
    return SQLAccess::change(db(), "UPDATE suscategory SET pagenum = pagenum + 1 WHERE categoryID = ?", {name});
}

bool SQLCategory::update_category_store(const std::string& day, const std::string& name) {
    std::vector<SQLStatement> batch = {
        {"UPDATE suscategory SET time = ?, pagenum = 0 WHERE categoryID = ?", {day, name}}};
    appendEmptyList(batch, name);
    return SQLAccess::batch(db(), batch);
}

bool SQLCategory::update_category_store(const std::string& day, const std::string& name, const std::string& icon) {
    std::vector<SQLStatement> batch = {
        {"UPDATE suscategory SET time = ?, icon = ?, pagenum = 0 WHERE categoryID = ?", {day, icon, name}}};
    appendEmptyList(batch, name);
    return SQLAccess::batch(db(), batch);
}

bool SQLCategory::get_category_search(const std::string& name, std::string& icon) {
    return SQLAccess::rows(db(), "SELECT icon FROM suscategory WHERE categoryID = ?", {name},
                           [&](const SQLAccess::Row& row) { icon = row[0]; });
}

bool SQLCategory::get_category_model(const std::string& type, e2d::VariantList& out) {
    return SQLAccess::list(
        db(), "SELECT ID, categoryID, icon, sprite, type FROM suscategory WHERE type = ? ORDER BY ID", {type}, out);
}
