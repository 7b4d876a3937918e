// Column upgrades of databases from earlier versions.
#include "storage/SQLUpgrade.h"

#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"

namespace {
bool hasColumn(const std::string& db, const std::string& table, const std::string& column) {
    return SQLAccess::test(db, "SELECT name FROM pragma_table_info(?) WHERE name = ?", {table, column});
}
}  // namespace

bool SQLUpgrade::add_column(const std::string& db, const std::string& table, const std::string& column,
                            const std::string& declaration) {
    if (hasColumn(db, table, column)) return true;
    SQLAccess::change(db, "ALTER TABLE " + SQLAccess::quoteIdentifier(table) + " ADD COLUMN " +
                              SQLAccess::quoteIdentifier(column) + " " + declaration);
    return hasColumn(db, table, column);
}

bool SQLUpgrade::upgrade_working_database() {
    const std::string db = SQLProtocol::FileUtils_sqlite_Write();
    bool staff = add_column(db, "susstaff", "kinsoku", "INTEGER NOT NULL DEFAULT 1");
    bool script = add_column(db, "susstaff", "scriptmodel", "INTEGER NOT NULL DEFAULT 0");
    bool record = add_column(db, "susrecord", "charoffset", "INTEGER NOT NULL DEFAULT -1");
    return staff && script && record;
}
