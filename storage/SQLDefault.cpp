// The pre-installed books ("susdefault") of the seed and the working database.
#include "storage/SQLDefault.h"

#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"

namespace {
// Copies the list of pre-installed books from the seed database to the working one and tracks
// which are done. get_default_readModel reads the seed rows, and insert_default_models accepts
// rows with those same keys and adds them with bookfinish 0. get_default_writeModel then lists the
// ones still open, until update_default_model sets their bookfinish to 1.
std::string db() { return SQLProtocol::FileUtils_sqlite_WritePath(); }

// Twelve values are bound by position, ending with booktime; bookfinish is the literal 0, so a new
// row starts as open.
const char* const kInsert =
    "INSERT INTO susdefault (defaultID, name, author, size, profile, category, storename, storesprite, storelink, "
    "bookname, booklink, booktime, bookfinish) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)";
// Leaves out booktime, which the caller supplies on insertion. The trailing space lets a WHERE or
// ORDER BY be appended directly.
const char* const kColumns =
    "SELECT defaultID, name, author, size, profile, category, storename, storesprite, storelink, bookname, booklink "
    "FROM susdefault ";
}   // namespace

bool SQLDefault::get_default_readModel(e2d::VariantList& out) {
    return SQLAccess::list(SQLProtocol::FileUtils_sqlite_ReadPath(), std::string(kColumns) + "ORDER BY defaultID", {},
                           out);
}

bool SQLDefault::get_default_writeModel(e2d::VariantList& out) {
    return SQLAccess::list(db(), std::string(kColumns) + "WHERE bookfinish = 0 ORDER BY defaultID", {}, out);
}

// Finds the row whether its bookfinish is 0 or 1, so a finished book still counts as present.
bool SQLDefault::get_default_model(const std::string& defaultID) {
    return SQLAccess::test(db(), "SELECT defaultID FROM susdefault WHERE defaultID = ?", {defaultID});
}

bool SQLDefault::insert_default_model(const std::string& defaultID, const std::string& name, const std::string& author,
                                      const std::string& size, const std::string& profile, const std::string& category,
                                      const std::string& storename, const std::string& storesprite,
                                      const std::string& storelink, const std::string& bookname,
                                      const std::string& booklink, const std::string& booktime) {
    return SQLAccess::change(db(), kInsert,
                             {defaultID, name, author, size, profile, category, storename, storesprite, storelink,
                              bookname, booklink, booktime});
}

int SQLDefault::insert_default_models(const e2d::VariantList& rows, const std::string& booktime) {
    std::vector<SQLParams> params;
    for (const e2d::Variant& row : rows) {
        SQLParams p;
        // The keys must stand in the column order of kInsert, as the binding goes by position;
        // booktime follows as the twelfth value and is the same for the whole call.
        for (const char* key : {"defaultID", "name", "author", "size", "profile", "category", "storename",
                                "storesprite", "storelink", "bookname", "booklink"})
            p.push_back(e2d::textOf(row, key));
        p.push_back(booktime);
        params.push_back(std::move(p));
    }
    // A refused row is skipped and the others are kept, so the result can be below rows.size():
    // one refusal among 5 gives 4.
    return int(SQLAccess::rowBatch(db(), {}, kInsert, params, SQLAccess::OnFailedRow::SkipRow));
}

// The bookfinish = 0 condition makes a repeated call match no row.
bool SQLDefault::update_default_model(const std::string& defaultID) {
    return SQLAccess::change(db(), "UPDATE susdefault SET bookfinish = 1 WHERE defaultID = ? AND bookfinish = 0",
                             {defaultID});
}
