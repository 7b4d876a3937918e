// The settings row ("susstaff", id 1) of the working database.
#include "storage/SQLStaff.h"

#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"
#include "storage/SettingsVersion.h"

namespace {
// Reads and writes single columns of the one settings row. Most writers go through changeSetting,
// which ties the stored change to the settings version; the import folder is written directly and
// leaves the version alone. Flag readers answer the flag itself, while the other readers fill an
// output and answer whether a value was read.
std::string db() { return SQLProtocol::FileUtils_sqlite_WritePath(); }

// A change of the settings row; the settings version goes up when it is stored.
bool changeSetting(const char* sql, const SQLParams& params = {}) {
    // raise receives the result of the update, so the version depends on whether the change was
    // stored, and its answer becomes the writer's result.
    return SettingsVersion::raise(SQLAccess::change(db(), sql, params));
}

bool readFloat(const char* sql, float& out) {
    return SQLAccess::rows(db(), sql, {}, [&](const SQLAccess::Row& row) { out = SQLAccess::toFloat(row[0]); });
}
}   // namespace

bool SQLStaff::get_staff_banner() {
    // The flag is tested inside the query, so false can mean either that it is off or that the row
    // could not be read.
    return SQLAccess::test(db(), "SELECT id FROM susstaff WHERE id = 1 AND banner = 1");
}

bool SQLStaff::get_staff_payBanner() {
    return SQLAccess::test(db(), "SELECT id FROM susstaff WHERE id = 1 AND paybanner = 1");
}

bool SQLStaff::get_staff_sort(int& sort) {
    return SQLAccess::rows(db(), "SELECT sort FROM susstaff WHERE id = 1", {},
                           [&](const SQLAccess::Row& row) { sort = SQLAccess::toInt(row[0]); });
}

bool SQLStaff::get_staff_backModel() {
    return SQLAccess::test(db(), "SELECT id FROM susstaff WHERE id = 1 AND nightmodel = 1");
}

bool SQLStaff::update_staff_nightModel(bool night) {
    return changeSetting("UPDATE susstaff SET nightmodel = ? WHERE id = 1", {night});
}

bool SQLStaff::get_staff_fontmodel(float& step) {
    return readFloat("SELECT fontmodel FROM susstaff WHERE id = 1", step);
}

bool SQLStaff::update_staff_fontmodelPlus() {
    // The sum is done in the database, so no earlier value has to be read first: a step of 2
    // becomes 3.
    return changeSetting("UPDATE susstaff SET fontmodel = fontmodel + 1 WHERE id = 1");
}

bool SQLStaff::update_staff_fontmodelSub() {
    // Steps can go below zero: 0 becomes -1.
    return changeSetting("UPDATE susstaff SET fontmodel = fontmodel - 1 WHERE id = 1");
}

bool SQLStaff::get_staff_screenmodel(float& brightness) {
    return readFloat("SELECT screenmodel FROM susstaff WHERE id = 1", brightness);
}

bool SQLStaff::update_staff_screenmodel(float brightness) {
    // The fixed format gives 87.5 as 87.500000.
    return changeSetting("UPDATE susstaff SET screenmodel = ? WHERE id = 1", {SQLValue::sixDecimals(brightness)});
}

bool SQLStaff::get_staff_kinsoku(bool& on) {
    // Unlike the banner flags, this setting comes back through on, so a caller can tell a stored 0
    // from a failed read and keep its own default. Any number but 0 counts as on.
    return SQLAccess::rows(db(), "SELECT kinsoku FROM susstaff WHERE id = 1", {},
                           [&](const SQLAccess::Row& row) { on = SQLAccess::toInt(row[0]) != 0; });
}

bool SQLStaff::update_staff_kinsoku(bool on) {
    return changeSetting("UPDATE susstaff SET kinsoku = ? WHERE id = 1", {on});
}

bool SQLStaff::get_staff_importfolder(std::string& folder) {
    return SQLAccess::rows(db(), "SELECT importfolder FROM susstaff WHERE id = 1", {},
                           [&](const SQLAccess::Row& row) { folder = row[0]; });
}

bool SQLStaff::update_staff_importfolder(const std::string& folder) {
    // Calls change directly instead of changeSetting, because a folder browsed to must not raise
    // the settings version.
    return SQLAccess::change(db(), "UPDATE susstaff SET importfolder = ? WHERE id = 1", {folder});
}

bool SQLStaff::get_staff_scriptmodel(int& script) {
    return SQLAccess::rows(db(), "SELECT scriptmodel FROM susstaff WHERE id = 1", {},
                           [&](const SQLAccess::Row& row) { script = SQLAccess::toInt(row[0]); });
}

bool SQLStaff::update_staff_scriptmodel(int script) {
    return changeSetting("UPDATE susstaff SET scriptmodel = ? WHERE id = 1", {script});
}
