// SQLUpgrade: brings databases written by an earlier version up to the columns this one reads.
// New columns are added with ALTER TABLE when they are missing; rows already there keep their
// values and get the column's default. Nothing is removed or rewritten.
#pragma once
#include <string>

class SQLUpgrade {
public:
    // The working database: susstaff.kinsoku (1 = the punctuation rule on), susstaff.scriptmodel
    // (0 = the characters as written) and susrecord.charoffset (-1 = not known). True when all
    // three columns are there afterwards.
    static bool upgrade_working_database();

    // Adds `column` with `declaration` (type and default) to `table` of database file `db`
    // unless it has one already. True when the column is there afterwards; false also when the
    // table is missing or the database cannot be opened.
    static bool add_column(const std::string& db, const std::string& table, const std::string& column,
                           const std::string& declaration);
};
