// The typefaces ("sustypeface") of the working and the seed database.
#include "storage/SQLType.h"

#include <cstdio>

#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"
#include "storage/SettingsVersion.h"

namespace {
std::string db() { return SQLProtocol::FileUtils_sqlite_WritePath(); }

// The seven placeholders take name, path, type, sprite, size, typelink and typeface in that order,
// and values are bound by position. The three state columns are literal zeros, so neither insert
// method can store a typeface that already counts as requested, unpacked or chosen.
const char* const kInsert =
    "INSERT INTO sustypeface (name, path, type, sprite, size, typelink, typeface, downfinish, typefinish, typemodel) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0)";
}   // namespace

bool SQLType::insert_type_model(const std::string& name, const std::string& path, const std::string& type,
                                const std::string& sprite, const std::string& size, const std::string& typelink,
                                const std::string& typeface) {
    return SettingsVersion::raise(
        SQLAccess::change(db(), kInsert, {name, path, type, sprite, size, typelink, typeface}));
}

int SQLType::insert_type_models(const e2d::VariantList& rows) {
    std::vector<SQLParams> params;
    for (const e2d::Variant& row : rows) {
        SQLParams p;
        // This key list repeats the column order of kInsert; moving a key here would put its text
        // into another column.
        for (const char* key : {"name", "path", "type", "sprite", "size", "typelink", "typeface"})
            p.push_back(e2d::textOf(row, key));
        params.push_back(std::move(p));
    }
    const int stored = int(SQLAccess::rowBatch(db(), {}, kInsert, params, SQLAccess::OnFailedRow::SkipRow));
    // One raise covers the whole batch: of five rows with two failing, stored is 3 and the version
    // goes up by one. With nothing stored it stays where it is.
    SettingsVersion::raise(stored > 0);
    return stored;
}

bool SQLType::get_type_model(const std::string& name) {
    return SQLAccess::test(db(), "SELECT ID FROM sustypeface WHERE name = ?", {name});
}

// The callback overwrites path for each row, so if several rows are marked as chosen the highest
// ID is kept; with no such row the caller's string stays untouched.
bool SQLType::get_type_path(std::string& path) {
    return SQLAccess::rows(db(), "SELECT path FROM sustypeface WHERE typemodel = 1 ORDER BY ID", {},
                           [&](const SQLAccess::Row& row) { path = row[0]; });
}

bool SQLType::get_type_typeModel(int& ID) {
    return SQLAccess::rows(db(), "SELECT ID FROM sustypeface WHERE typemodel = 1 ORDER BY ID", {},
                           [&](const SQLAccess::Row& row) { ID = SQLAccess::toInt(row[0]); });
}

bool SQLType::update_type_model(int ID) {
    // The clearing must come first: the other way round it would also wipe the choice just made.
    const std::vector<SQLStatement> choose = {{"UPDATE sustypeface SET typemodel = 0", {}},
                                              {"UPDATE sustypeface SET typemodel = 1 WHERE ID = ?", {ID}}};
    return SettingsVersion::raise(SQLAccess::batch(db(), choose));
}

// A request sets downfinish alone and leaves the other two flags. The reset clears typemodel as
// well, so a typeface taken back is no longer the one get_type_path and get_type_typeModel find.
bool SQLType::update_type_downfinish(int ID, bool requested) {
    if (requested)
        return SettingsVersion::raise(
            SQLAccess::change(db(), "UPDATE sustypeface SET downfinish = 1 WHERE ID = ?", {ID}));
    const char* reset = "UPDATE sustypeface SET downfinish = 0, typefinish = 0, typemodel = 0 WHERE ID = ?";
    // The one debug line of the storage layer: a typeface reset is worth seeing in the log.
    std::fprintf(stderr, "sql_001sql_001 %s (ID = %d)\n", reset, ID);
    return SettingsVersion::raise(SQLAccess::change(db(), reset, {ID}));
}

bool SQLType::update_type_bookfinish(int ID) {
    return SettingsVersion::raise(SQLAccess::change(db(), "UPDATE sustypeface SET typefinish = 1 WHERE ID = ?", {ID}));
}

bool SQLType::get_type_readModel(e2d::VariantList& out) {
    return SQLAccess::list(SQLProtocol::FileUtils_sqlite_ReadPath(),
                           "SELECT ID, name, path, type, sprite, size, typelink, typeface FROM sustypeface ORDER BY ID",
                           {}, out);
}

bool SQLType::get_type_writeModel(e2d::VariantList& out) {
    return SQLAccess::list(db(),
                           "SELECT ID, name, path, type, sprite, size, typelink, typeface, downfinish, typefinish, "
                           "typemodel FROM sustypeface ORDER BY ID",
                           {}, out);
}

// Picks the typefaces that were requested but are not yet unpacked. As (downfinish, typefinish), a
// row at (1, 0) is listed, while (0, 0) and (1, 1) are not; update_type_bookfinish is what takes a
// row off this list.
bool SQLType::get_type_downfinish(e2d::VariantList& out) {
    return SQLAccess::list(db(),
                           "SELECT ID, typelink, typeface, downfinish FROM sustypeface WHERE downfinish = 1 AND "
                           "typefinish = 0 ORDER BY ID",
                           {}, out);
}
