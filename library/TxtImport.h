// TxtImport: a text file from the computer put on the shelf as a book in the same form as a
// store book: a book folder P + bookID + "/" holding the descriptor "init.txt", one chapter
// file a chapter ("text/001.txt", ...), the cover "cover.png" (the plain cover with the title)
// and the book database, and a shelf row with an unread reading record.
//
// The bookID is "txt-" and the first 32 hex digits of the file's SHA-256, so the same file is
// recognised when it comes again: the book on the shelf is answered and nothing is imported.
// The book is built in a folder of its own below P (ImportFolders), renamed into place, and its
// shelf row is written last: a failure at any step leaves nothing behind and the shelf as it
// was; a program killed in the middle leaves at most folders that removeLeftovers, at the next
// start, removes.
//
// importFile may run on any thread (the storage calls keep connections per thread); the
// progress callback is called on that thread.
#pragma once
#include <atomic>
#include <string>

#include "library/TxtFile.h"

struct TxtImportOptions {
    // (done, total) after each piece of work, total = 3 x the file's size: the two readings of
    // the file and the writing of its chapters count its size once each, in bytes; the last
    // call is (total, total), when the book is on the shelf.
    ImportProgress progress;
    const std::atomic<bool>* cancel = nullptr;   // set: the import stops and changes nothing
    std::string coverFont;                       // the cover's font; "" for the default typeface
};

struct TxtImportResult {
    bool ok = false;               // the book is on the shelf, imported now or already there
    bool alreadyOnShelf = false;   // the same file was imported before: bookID is that book
    std::string bookID;
    std::string title;
    std::string encoding;   // as detected: "UTF-8", "GB18030", "Big5", "UTF-16LE", ...
    size_t chapters = 0;    // of the imported book (0 when it was already on the shelf)
    std::string error;      // !ok: what went wrong, for the toast (ImportErrors)
};

class TxtImport {
public:
    static constexpr const char* kBookPrefix = "txt-";

    static TxtImportResult importFile(const std::string& path, const TxtImportOptions& options = {});
    // At start, before any import: removes what imports cut off by a kill left behind.
    static void removeLeftovers();
};
