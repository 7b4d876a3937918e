// The shelf table ("susbook") of the working database and the batches that also write the
// reading record.
#include "storage/SQLBook.h"

#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"

namespace {
// Tracks a book on the shelf through flags in susbook, and pairs it with a reading record in
// susrecord once it is installed. A book from insert_book_model starts with its flags at 0;
// update_book_storefinish and then update_book_bookfinish move it on, and the two finish lists
// show what is still waiting at either step. insert_book_imported goes to the finished state at
// once. Statements that touch both tables run as one batch, so the shelf row and its record change
// together.
std::string db() { return SQLProtocol::FileUtils_sqlite_WritePath(); }

// The unread reading record of a book that has just been installed.
SQLStatement recordInsert(const std::string& bookID, const std::string& name, const std::string& time) {
    // Reading starts at section 1, chapter 1, page 0. The same time fills readtime and recordtime,
    // so a newly installed book sorts by its installation time until it is read.
    return {
        "INSERT INTO susrecord (bookID, name, readsection, readchapter, readpage, readtime, recordtime, "
        "paragraph, couple, read) VALUES (?, ?, 1, 1, 0, ?, ?, 0, 0, 0)",
        {bookID, name, time, time}};
}
}   // namespace

// Writes no reading record, so get_book_rectord, which joins the two tables, leaves the book out
// until update_book_bookfinish adds one. The literal zeros are storefinish and, at the end,
// bookfinish, bookdelete and directoryfinish.
bool SQLBook::insert_book_model(const std::string& bookID, const std::string& name, const std::string& author,
                                const std::string& size, const std::string& profile, const std::string& category,
                                const std::string& storename, const std::string& storesprite,
                                const std::string& storelink, const std::string& storetime, bool property,
                                const std::string& bookname, const std::string& booksprite,
                                const std::string& booktime) {
    return SQLAccess::change(db(),
                             "INSERT INTO susbook (bookID, name, author, size, profile, category, storename, "
                             "storesprite, storelink, storetime, storefinish, property, bookname, booksprite, "
                             "booktime, bookfinish, bookdelete, directoryfinish) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, 0, 0)",
                             {bookID, name, author, size, profile, category, storename, storesprite, storelink,
                              storetime, property, bookname, booksprite, booktime});
}

bool SQLBook::update_book_storefinish(const std::string& bookID) {
    return SQLAccess::change(db(), "UPDATE susbook SET storefinish = 1 WHERE bookID = ?", {bookID});
}

// The row is stored with storefinish and bookfinish already 1 and property 0, so neither list of
// unfinished books picks it up. The one time given serves as storetime, booktime and both times of
// the record.
bool SQLBook::insert_book_imported(const std::string& bookID, const std::string& name, const std::string& author,
                                   const std::string& size, const std::string& booksprite, const std::string& time) {
    return SQLAccess::batch(
        db(),
        {{"INSERT INTO susbook (bookID, name, author, size, profile, category, storename, storesprite, storelink, "
          "storetime, storefinish, property, bookname, booksprite, booktime, bookfinish, bookdelete, "
          "directoryfinish) VALUES (?, ?, ?, ?, '', '', '', '', '', ?, 1, 0, '', ?, ?, 1, 0, 0)",
          {bookID, name, author, size, time, booksprite, time}},
         recordInsert(bookID, name, time)});
}

// The shelf row must exist beforehand: an UPDATE that matches nothing still succeeds, and the
// record would be committed without a book. If the record cannot be inserted, bookfinish stays as
// it was.
bool SQLBook::update_book_bookfinish(const std::string& bookID, const std::string& name, const std::string& booksprite,
                                     const std::string& time) {
    return SQLAccess::batch(db(), {recordInsert(bookID, name, time),
                                   {"UPDATE susbook SET bookfinish = 1, booksprite = ?, booktime = ? WHERE bookID = ?",
                                    {booksprite, time, bookID}}});
}

bool SQLBook::get_book_directoryfinish(const std::string& bookID) {
    return SQLAccess::test(db(), "SELECT bookID FROM susbook WHERE bookID = ? AND directoryfinish = 1", {bookID});
}

bool SQLBook::update_book_directoryfinish(const std::string& bookID) {
    return SQLAccess::change(db(), "UPDATE susbook SET directoryfinish = 1 WHERE bookID = ?", {bookID});
}

// When the result is false, name keeps what the caller put in it.
bool SQLBook::get_book_name(const std::string& bookID, std::string& name) {
    return SQLAccess::rows(db(), "SELECT name FROM susbook WHERE bookID = ?", {bookID},
                           [&](const SQLAccess::Row& row) { name = row[0]; });
}

bool SQLBook::get_book_exists(const std::string& bookID, bool& exists) {
    // COUNT answers one row whenever the query runs, so no row means the database failed.
    return SQLAccess::rows(db(), "SELECT COUNT(*) FROM susbook WHERE bookID = ?", {bookID},
                           [&](const SQLAccess::Row& row) { exists = SQLAccess::toInt(row[0]) > 0; });
}

// Deleting from both tables in one batch keeps a reading record from outliving its book. An
// unknown bookID deletes nothing and still gives true.
bool SQLBook::del_book_bookself(const std::string& bookID) {
    return SQLAccess::batch(db(), {{"DELETE FROM susbook WHERE bookID = ?", {bookID}},
                                   {"DELETE FROM susrecord WHERE bookID = ?", {bookID}}});
}

bool SQLBook::check_book_storename(const std::string& storename) {
    return SQLAccess::test(db(), "SELECT bookID FROM susbook WHERE storename = ?", {storename});
}

// False means that no row was found or the query failed, and both outputs then keep their values.
// Should several books share the storename, the last row returned decides, and the query sets no
// order.
bool SQLBook::check_book_storename(const std::string& storename, std::string& bookID, bool& finished) {
    return SQLAccess::rows(db(), "SELECT bookID, bookfinish FROM susbook WHERE storename = ?", {storename},
                           [&](const SQLAccess::Row& row) {
                               bookID = row[0];
                               finished = SQLAccess::toInt(row[1]) != 0;
                           });
}

// Flips the mark inside one statement, so no separate read is needed: 0 becomes 1 and any other
// number becomes 0. A book with bookfinish = 0 is left alone, and the result is true even then.
bool SQLBook::update_book_bookdelete(const std::string& bookID) {
    return SQLAccess::change(db(),
                             "UPDATE susbook SET bookdelete = CASE WHEN bookdelete = 0 THEN 1 ELSE 0 END "
                             "WHERE bookID = ? AND bookfinish = 1",
                             {bookID});
}

bool SQLBook::check_book_bookdelete(const std::string& bookID) {
    return SQLAccess::test(db(), "SELECT bookID FROM susbook WHERE bookID = ? AND bookdelete = 1 AND bookfinish = 1",
                           {bookID});
}

// Sets or clears the mark of all finished books. Pass a std::string to reach the overload for one
// book: a string literal would choose this one, because converting a pointer to bool outranks
// building a std::string.
bool SQLBook::update_book_bookdelete(bool flag) {
    return SQLAccess::change(db(), "UPDATE susbook SET bookdelete = ? WHERE bookfinish = 1", {flag});
}

bool SQLBook::check_book_bookdelete() {
    // Starts at true and is turned by the first unmarked book, so a shelf without finished books
    // also gives true. check_bookdelete_del tells whether at least one book is marked.
    bool allMarked = true;
    SQLAccess::rows(db(), "SELECT bookdelete FROM susbook WHERE bookfinish = 1", {}, [&](const SQLAccess::Row& row) {
        if (SQLAccess::toInt(row[0]) == 0) allMarked = false;
    });
    return allMarked;
}

bool SQLBook::check_bookdelete_del() {
    return SQLAccess::test(db(), "SELECT bookID FROM susbook WHERE bookdelete = 1 AND bookfinish = 1");
}

// Unlike the readers built on SQLAccess::list, this empties out before the query runs, so no old
// IDs remain after a failure. False also covers the case of no marked book.
bool SQLBook::get_book_delete_model(std::vector<std::string>& out) {
    out.clear();
    // The cast makes the order that of text whatever the column type, so "10" comes before "9".
    return SQLAccess::rows(db(),
                           "SELECT bookID FROM susbook WHERE bookfinish = 1 AND bookdelete = 1 "
                           "ORDER BY CAST(bookID AS TEXT)",
                           {}, [&](const SQLAccess::Row& row) { out.push_back(row[0]); });
}

// The inner join drops books without a reading record. The aliases matter, because SQLAccess::list
// uses them as the keys of the result maps.
bool SQLBook::get_book_rectord(int sort, e2d::VariantList& out) {
    // The times are compact times of 13 or 14 digits; ordering them as numbers keeps a book read
    // at 9:59 below one read at 10:00 whatever the declared column type. Books with the same
    // times (the default books of a first start) keep the order they were installed in.
    std::string sql =
        "SELECT b.bookID AS bookID, b.name AS name, b.author AS author, b.size AS size, b.profile AS profile, "
        "b.category AS category, b.storesprite AS storesprite, b.booksprite AS booksprite "
        "FROM susbook b JOIN susrecord r ON r.bookID = b.bookID ";
    // A sort of 2 orders by name; any other value puts the most recently read first. The rowid
    // settles ties, so books with equal keys do not change places between calls.
    sql += sort == 2 ? "ORDER BY r.name ASC, r.rowid ASC"
                     : "ORDER BY CAST(r.readtime AS INTEGER) DESC, CAST(r.recordtime AS INTEGER) DESC, r.rowid ASC";
    return SQLAccess::list(db(), sql, {}, out);
}

// Books past the store step but not yet finished, limited to property = 1. A false result may
// simply mean that nothing is waiting.
bool SQLBook::get_book_book_finish(e2d::VariantList& out) {
    return SQLAccess::list(db(),
                           "SELECT bookID, bookname, name FROM susbook WHERE storefinish = 1 AND bookfinish = 0 AND "
                           "property = 1 ORDER BY bookID",
                           {}, out);
}

// The step before get_book_book_finish: storefinish is still 0 here, so no row can be in both
// lists. storelink is read here and left out there.
bool SQLBook::get_book_store_finish(e2d::VariantList& out) {
    return SQLAccess::list(db(),
                           "SELECT bookID, storelink, bookname FROM susbook WHERE storefinish = 0 AND bookfinish = 0 "
                           "AND property = 1 ORDER BY bookID",
                           {}, out);
}
