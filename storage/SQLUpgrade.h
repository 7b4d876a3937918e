// SQLUpgrade: what database files written by earlier versions of the program lack, in one
// place. New columns are added with ALTER TABLE when they are missing (rows already there keep
// their values and get the column's default), missing indexes are created; nothing the reader
// made is removed or rewritten (only layouts of an earlier line walk, which are a cache). A step that fails leaves the
// file as it was, and the next opening tries again.
//
//   on opening (apply, called by SQLConnection for every file it opens)
//     page tables ("suschapter_" + sectionID, book databases): an index on chapterID, which
//     every page lookup of a turn uses
//     "sussection" (book databases): the layout key's widthmodel, heightmodel, kinsoku and scriptmodel
//     (NULL in old rows, so they match no key); layouts of an earlier line walk (user_version
//     below kLayoutVersion) are deleted, so their chapters are laid out again
//   at start (upgrade_working_database, step 1 of the start-up)
//     "susstaff": kinsoku (1 = the punctuation rule on), importfolder (the file browser's last
//     folder, '' = none yet), scriptmodel (0 = the characters as written); "susrecord": charoffset (-1 = not known)
#pragma once
#include <string>

struct sqlite3;

class SQLUpgrade {
public:
    // The line walk's version that the stored layouts of a book database were made by
    // (PRAGMA user_version); older ones are forgotten when the file is opened.
    static constexpr int kLayoutVersion = 1;
    // Brings an opened database file up to date (the "on opening" steps).
    static void apply(sqlite3* db);
    // The statement that gives the page table `table` (unquoted name) its chapterID index.
    static std::string pageIndex(const std::string& table);

    // The working database: susstaff.kinsoku (1 = the punctuation rule on),
    // susstaff.importfolder ('' = none yet), susstaff.scriptmodel (0 = the characters as
    // written) and susrecord.charoffset (-1 = not known). True when all four columns are there
    // afterwards.
    static bool upgrade_working_database();

    // Adds `column` with `declaration` (type and default) to `table` of database file `db`
    // unless it has one already. True when the column is there afterwards; false also when the
    // table is missing or the database cannot be opened.
    static bool add_column(const std::string& db, const std::string& table, const std::string& column,
                           const std::string& declaration);
};
