// The page formats ("susformat") of the working database.
#include "storage/SQLFormat.h"

#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"
#include "storage/SettingsVersion.h"

namespace {
// Keeps one page format chosen through the formatmodel flag and hands out its margins and spacing.
// A change goes through SettingsVersion, while the readers query the table directly.
std::string db() { return SQLProtocol::FileUtils_sqlite_WritePath(); }
}   // namespace

bool SQLFormat::update_format_model(int ID) {
    // The first statement clears every row, the chosen one included, so it has to run before the
    // second; the other way round no format would stay chosen.
    const std::vector<SQLStatement> choose = {{"UPDATE susformat SET formatmodel = 0", {}},
                                              {"UPDATE susformat SET formatmodel = 1 WHERE ID = ?", {ID}}};
    return SettingsVersion::raise(SQLAccess::batch(db(), choose));
}

bool SQLFormat::get_format_formatModel(int& ID) {
    return SQLAccess::rows(db(), "SELECT ID FROM susformat WHERE formatmodel = 1 ORDER BY ID", {},
                           [&](const SQLAccess::Row& row) { ID = SQLAccess::toInt(row[0]); });
}

bool SQLFormat::get_format_model(e2d::VariantMap& out) {
    // The keys follow the column order of the SELECT below, as values are matched by position; a
    // new column needs a change in both and in the bound of 8.
    static const char* const keys[] = {"ID",        "upside",   "downside",  "leftside",
                                       "rightside", "vertical", "paragraph", "indent"};
    out.clear();
    return SQLAccess::rows(db(),
                           "SELECT ID, upside, downside, leftside, rightside, vertical, paragraph, indent "
                           "FROM susformat WHERE formatmodel = 1 ORDER BY ID",
                           {}, [&](const SQLAccess::Row& row) {
                               for (size_t i = 0; i < row.size() && i < 8; ++i) out[keys[i]] = e2d::Variant(row[i]);
                           });
}

bool SQLFormat::get_format_vector(e2d::VariantList& out) {
    return SQLAccess::list(db(), "SELECT ID, icons, formatmodel FROM susformat ORDER BY ID", {}, out);
}
