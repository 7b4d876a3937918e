// SchemaUpgrade: what database files written by older versions of the program lack, added
// when a file is opened (SQLConnection), so that every file the storage classes see has it.
//   page tables ("suschapter_" + sectionID, book databases): an index on chapterID, which
//   every page lookup of a turn uses
// A step that fails leaves the file as it was; the next opening tries again.
#pragma once
#include <string>

struct sqlite3;

class SchemaUpgrade {
public:
    static void apply(sqlite3* db);
    // The statement that gives the page table `table` (unquoted name) its chapterID index.
    static std::string pageIndex(const std::string& table);
};
