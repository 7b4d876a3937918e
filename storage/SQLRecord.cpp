// The reading records ("susrecord") of the working database.
#include "storage/SQLRecord.h"

#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"

namespace {
// Stores and reads back the place reached in each book, and marks the book that is open. The place
// is written with or without a character offset, and both forms go through the same longer update.
// Reading and writing try the charoffset column first and fall back to the four older columns, so
// a table without it still works.
std::string db() { return SQLProtocol::FileUtils_sqlite_WritePath(); }
}   // namespace

bool SQLRecord::update_record_read(const std::string& bookID, const std::string& time) {
    // Clearing comes first because it covers every row; run second, it would also clear the book
    // just opened.
    return SQLAccess::batch(db(), {{"UPDATE susrecord SET read = 0", {}},
                                   {"UPDATE susrecord SET read = 1, readtime = ? WHERE bookID = ?", {time, bookID}}});
}

bool SQLRecord::get_record_model(const std::string& bookID, int& readsection, int& readchapter, int& paragraph,
                                 int& couple) {
    return SQLAccess::rows(db(), "SELECT readsection, readchapter, paragraph, couple FROM susrecord WHERE bookID = ?",
                           {bookID}, [&](const SQLAccess::Row& row) {
                               readsection = SQLAccess::toInt(row[0]);
                               readchapter = SQLAccess::toInt(row[1]);
                               paragraph = SQLAccess::toInt(row[2]);
                               couple = SQLAccess::toInt(row[3]);
                           });
}

bool SQLRecord::get_record_model(const std::string& bookID, int& readsection, int& readchapter, int& paragraph,
                                 int& couple, int& charoffset) {
    bool found = SQLAccess::rows(
        db(), "SELECT readsection, readchapter, paragraph, couple, charoffset FROM susrecord WHERE bookID = ?",
        {bookID}, [&](const SQLAccess::Row& row) {
            readsection = SQLAccess::toInt(row[0]);
            readchapter = SQLAccess::toInt(row[1]);
            paragraph = SQLAccess::toInt(row[2]);
            couple = SQLAccess::toInt(row[3]);
            // An empty value becomes -1, since 0 is a real offset: the line that starts the
            // paragraph.
            charoffset = row[4].empty() ? -1 : SQLAccess::toInt(row[4]);
        });
    if (found) return true;
    // A table that could not be given the column yet still answers the rest.
    if (!get_record_model(bookID, readsection, readchapter, paragraph, couple)) return false;
    // The shorter query does not set the offset, so it is marked unknown here instead of keeping
    // whatever the caller passed in.
    charoffset = -1;
    return true;
}

bool SQLRecord::get_record_model(std::string& bookID) {
    // The query does not sort and the last row read wins, so it relies on update_record_read
    // leaving only one book marked.
    return SQLAccess::rows(db(), "SELECT bookID FROM susrecord WHERE read = 1", {},
                           [&](const SQLAccess::Row& row) { bookID = row[0]; });
}

bool SQLRecord::update_record_model(const std::string& bookID, int readsection, int readchapter, int paragraph,
                                    int couple) {
    // Passing -1 replaces the stored offset, which belonged to the previous place and would not
    // match the new paragraph and line.
    return update_record_model(bookID, readsection, readchapter, paragraph, couple, -1);
}

bool SQLRecord::update_record_model(const std::string& bookID, int readsection, int readchapter, int paragraph,
                                    int couple, int charoffset) {
    // Values are bound by position, so their order must follow the question marks, with bookID
    // last for the WHERE clause.
    if (SQLAccess::change(db(),
                          "UPDATE susrecord SET readsection = ?, readchapter = ?, paragraph = ?, couple = ?, "
                          "charoffset = ? WHERE bookID = ?",
                          {readsection, readchapter, paragraph, couple, charoffset, bookID}))
        return true;
    // A table that could not be given the column yet still keeps the place.
    return SQLAccess::change(db(),
                             "UPDATE susrecord SET readsection = ?, readchapter = ?, paragraph = ?, couple = ? "
                             "WHERE bookID = ?",
                             {readsection, readchapter, paragraph, couple, bookID});
}

bool SQLRecord::update_record_page(const std::string& bookID, int sectionID, int pages) {
    // Both IDs must match, so a page count for a section other than the one on the row changes
    // nothing.
    return SQLAccess::change(db(), "UPDATE susrecord SET readpage = ? WHERE bookID = ? AND sectionID = ?",
                             {pages, bookID, sectionID});
}
