// The reading backgrounds ("susback") of the working and the seed database.
#include "storage/SQLBack.h"

#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"
#include "storage/SettingsVersion.h"

namespace {
// Keeps the reading backgrounds, where daymodel tells the two modes apart and backmodel = 1 marks
// the chosen row. Reads go straight through SQLAccess, while writes hand their success flag to
// SettingsVersion::raise. The two list readers produce the keys that replace_back_models looks up,
// so rows read from the seed can take the place of the working ones.
std::string db() { return SQLProtocol::FileUtils_sqlite_WritePath(); }

// Both insert_back_model and replace_back_models bind their eleven values in this column order, so
// a change here must be made in both parameter lists.
const char* const kInsert =
    "INSERT INTO susback (ID, name, icons, iconsed, bookback, fontR, fontG, fontB, daymodel, backmodel, backID) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kAllRows =
    "SELECT ID, name, icons, iconsed, bookback, fontR, fontG, fontB, daymodel, backmodel, backID "
    "FROM susback ORDER BY backID";
}   // namespace

// If several rows are marked as chosen, the one with the highest backID wins, because later rows
// overwrite the outputs. With no row the outputs keep their values.
bool SQLBack::get_back_back(int& ID, std::string& bookback, bool night) {
    return SQLAccess::rows(db(),
                           "SELECT ID, bookback FROM susback WHERE backmodel = 1 AND daymodel = ? ORDER BY backID",
                           {night}, [&](const SQLAccess::Row& row) {
                               ID = SQLAccess::toInt(row[0]);
                               bookback = row[1];
                           });
}

// Without a settings row of id 1 the subquery is NULL, which equals no daymodel, so the result is
// false and the colours stay as they were.
bool SQLBack::get_back_model(float& red, float& green, float& blue) {
    return SQLAccess::rows(db(),
                           "SELECT fontR, fontG, fontB FROM susback WHERE backmodel = 1 AND daymodel = "
                           "(SELECT nightmodel FROM susstaff WHERE id = 1) ORDER BY backID",
                           {}, [&](const SQLAccess::Row& row) {
                               red = SQLAccess::toFloat(row[0]);
                               green = SQLAccess::toFloat(row[1]);
                               blue = SQLAccess::toFloat(row[2]);
                           });
}

// The old choice is cleared before the new one is set, as the reverse order would wipe the new
// one. The other mode keeps its choice. ID must belong to the given mode, since an update that
// matches no row still counts as success.
bool SQLBack::update_back_backModel(int ID, bool night) {
    return SettingsVersion::raise(
        SQLAccess::batch(db(), {{"UPDATE susstaff SET nightmodel = ? WHERE id = 1", {night}},
                                {"UPDATE susback SET backmodel = 0 WHERE daymodel = ?", {night}},
                                {"UPDATE susback SET backmodel = 1 WHERE ID = ? AND daymodel = ?", {ID, night}}}));
}

// SQLite remembers the highest autoincrement ID even after the rows are gone; with the counter at
// 0 the next automatic ID is 1.
bool SQLBack::delete_back_model() {
    return SettingsVersion::raise(SQLAccess::batch(
        db(), {{"DELETE FROM susback", {}}, {"UPDATE sqlite_sequence SET seq = 0 WHERE name = 'susback'", {}}}));
}

bool SQLBack::insert_back_model(int ID, const std::string& name, const std::string& icons, const std::string& iconsed,
                                const std::string& bookback, float fontR, float fontG, float fontB, bool daymodel,
                                bool backmodel, int backID) {
    return SettingsVersion::raise(
        SQLAccess::change(db(), kInsert,
                          {ID, name, icons, iconsed, bookback, SQLValue::sixDecimals(fontR),
                           SQLValue::sixDecimals(fontG), SQLValue::sixDecimals(fontB), daymodel, backmodel, backID}));
}

bool SQLBack::replace_back_models(const e2d::VariantList& rows) {
    std::vector<SQLParams> params;
    for (const e2d::Variant& row : rows) {
        const e2d::VariantMap& m = row.asMap();
        auto value = [&](const char* key) {
            auto it = m.find(key);
            return it == m.end() ? e2d::Variant() : it->second;
        };
        // A list read delivers colours as text: "0.2" becomes a float here and is rounded back to
        // 0.2.
        auto colour = [&](const char* key) { return SQLValue::sixDecimals(value(key).asFloat()); };
        params.push_back({value("ID").asInt(), value("name").asString(), value("icons").asString(),
                          value("iconsed").asString(), value("bookback").asString(), colour("fontR"), colour("fontG"),
                          colour("fontB"), value("daymodel").asBool(), value("backmodel").asBool(),
                          value("backID").asInt()});
    }
    const std::vector<SQLStatement> clear = {{"DELETE FROM susback", {}},
                                             {"UPDATE sqlite_sequence SET seq = 0 WHERE name = 'susback'", {}}};
    // The deletes share the transaction with the inserts, so the old rows return when an insert
    // fails. With five rows and a failing third, the count is 0 and not 5.
    const size_t stored = SQLAccess::rowBatch(db(), clear, kInsert, params, SQLAccess::OnFailedRow::RollBackAll);
    return SettingsVersion::raise(stored == rows.size());
}

bool SQLBack::get_back_readModel(e2d::VariantList& out) {
    return SQLAccess::list(SQLProtocol::FileUtils_sqlite_ReadPath(), kAllRows, {}, out);
}

bool SQLBack::get_back_writeModel(e2d::VariantList& out) { return SQLAccess::list(db(), kAllRows, {}, out); }
