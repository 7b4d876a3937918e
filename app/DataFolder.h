// DataFolder: the checks of the package directory at the start, before anything relies on it.
//
//   - The folder must take writes (a probe file); a read-only or full folder is reported to
//     the user once.
//   - A working database that is empty, damaged or no database at all is moved aside as
//     "FolivraOne.db.broken-" + the compact time, so the asset copy puts a fresh one in its
//     place; the books whose folders survived go back on the shelf from their descriptors,
//     and the user is told once.
//   - A seed database or default typeface package that is empty or damaged holds nothing of
//     the user's: it is removed, so the asset copy replaces it.
#pragma once
#include <string>

class DataFolder {
public:
    // Runs before the asset copies. True when the working database was moved aside.
    static bool checkBeforeCopies();
    // Runs after the seeding of a rebuilt working database: every book folder with a descriptor
    // that is neither on the shelf nor a default book is entered again as an installed store
    // book. Answers how many were.
    static int restoreBooks();

    static const char* const kRebuilt;       // "书架数据已损坏，已重建"
    static const char* const kNotWritable;   // "存储空间不可写，阅读记录无法保存"
};
