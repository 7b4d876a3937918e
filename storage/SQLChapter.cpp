// The tables of one book's database: its directory of sections, the layout keys and the page
// tables. The book's directory is made when its tables are first created (the book's
// installation); the other calls only use the database there, so a book whose directory was
// removed answers no rows and gets nothing written.
#include "storage/SQLChapter.h"

#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLUpgrade.h"

namespace {
// Stores a book's section directory and the page layouts of its sections, in one database per
// bookID. A layout has two parts: the page rows in the section's own table and a sussection row
// holding the key they were laid out for. check_section_chapterExist looks at the key row alone,
// so that row belongs after the pages, and delete_chapter_table removes both together. The readers
// that return single values overwrite their result on each row, so where several rows match, the
// ORDER BY decides which one wins; without a row the result stays as the caller set it.
std::string db(const std::string& bookID) { return SQLProtocol::FileUtils_Book_WritePath(bookID); }

// The bare name, for section 12 suschapter_12, is what sqlite_master stores and what the index
// builder takes. Statements that use the table need pageTable instead, because SQLite cannot bind
// a table name as a parameter.
std::string pageTableName(int sectionID) { return "suschapter_" + std::to_string(sectionID); }
std::string pageTable(int sectionID) { return SQLAccess::quoteIdentifier(pageTableName(sectionID)); }
}   // namespace

// Page tables of an earlier installation are not dropped here, but with sussection empty no key
// matches them any more. FileUtils_Book_Write, unlike the path call behind db(), is the one that
// makes the book's directory.
bool SQLChapter::create_section_table(const std::string& bookID) {
    return SQLAccess::batch(
        SQLProtocol::FileUtils_Book_Write(bookID),
        {{"DROP TABLE IF EXISTS sussection", {}},
         {"CREATE TABLE sussection (ID INTEGER PRIMARY KEY AUTOINCREMENT, bookID TEXT, sectionID INTEGER, "
          "fontmodel INTEGER, formatmodel INTEGER, typemodel INTEGER, sectionfinish INTEGER, "
          "widthmodel INTEGER, heightmodel INTEGER, kinsoku INTEGER, scriptmodel INTEGER)",
          {}},
         {"DROP TABLE IF EXISTS susdirectory", {}},
         {"CREATE TABLE susdirectory (ID INTEGER PRIMARY KEY AUTOINCREMENT, bookID TEXT, sectionID INTEGER, "
          "path TEXT, title TEXT)",
          {}}});
}

// The parameters come as title, path while the columns are path, title. Both are strings, so a
// mix-up would compile and store them crosswise. Nothing here replaces an existing row: a second
// call with the same sectionID adds another.
bool SQLChapter::insert_directory_model(const std::string& bookID, int sectionID, const std::string& title,
                                        const std::string& path) {
    return SQLAccess::change(db(bookID),
                             "INSERT INTO susdirectory (bookID, sectionID, path, title) VALUES (?, ?, ?, ?)",
                             {bookID, sectionID, path, title});
}

bool SQLChapter::insert_directory_models(const std::string& bookID, const std::vector<DirectoryRow>& rows) {
    std::vector<SQLParams> params;
    params.reserve(rows.size());
    for (const DirectoryRow& row : rows) params.push_back({bookID, row.sectionID, row.path, row.title});
    // The delete runs in the same transaction as the inserts, so a failed row also brings the old
    // directory back. Success means that the number of rows stored equals the number given: 29 of
    // 30 would not do.
    return SQLAccess::rowBatch(db(bookID), {{"DELETE FROM susdirectory WHERE bookID = ?", {bookID}}},
                               "INSERT INTO susdirectory (bookID, sectionID, path, title) VALUES (?, ?, ?, ?)", params,
                               SQLAccess::OnFailedRow::RollBackAll) == rows.size();
}

// If a section has several directory rows, the one inserted last gives the path, since the rows
// come by rising ID and each overwrites the one before.
bool SQLChapter::get_directory_path(const std::string& bookID, int sectionID, std::string& path) {
    return SQLAccess::rows(db(bookID), "SELECT path FROM susdirectory WHERE bookID = ? AND sectionID = ? ORDER BY ID",
                           {bookID, sectionID}, [&](const SQLAccess::Row& row) { path = row[0]; });
}

bool SQLChapter::get_directory_title(const std::string& bookID, int sectionID, std::string& title) {
    return SQLAccess::rows(db(bookID), "SELECT title FROM susdirectory WHERE bookID = ? AND sectionID = ? ORDER BY ID",
                           {bookID, sectionID}, [&](const SQLAccess::Row& row) { title = row[0]; });
}

// COUNT(*) yields one row even for an empty directory, so count becomes 0 there; it is left alone
// only when the query itself gives no row, as with a book that has no database.
bool SQLChapter::get_directory_size(const std::string& bookID, int& count) {
    return SQLAccess::rows(db(bookID), "SELECT COUNT(*) FROM susdirectory WHERE bookID = ?", {bookID},
                           [&](const SQLAccess::Row& row) { count = SQLAccess::toInt(row[0]); });
}

bool SQLChapter::get_directory_model(const std::string& bookID, e2d::VariantList& out) {
    return SQLAccess::list(db(bookID),
                           "SELECT bookID, sectionID, title, path FROM susdirectory WHERE bookID = ? ORDER BY ID",
                           {bookID}, out);
}

// Tells only that the table exists, not that it holds pages: it is empty after
// create_chapter_table and again after delete_chapter_table.
bool SQLChapter::check_chapter_table(const std::string& bookID, int sectionID) {
    return SQLAccess::test(db(bookID), "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?",
                           {pageTableName(sectionID)});
}

bool SQLChapter::create_chapter_table(const std::string& bookID, int sectionID) {
    // Dropping and creating go together so that a failure leaves the old table as it was.
    const std::string table = pageTable(sectionID);
    // Dropping a table also drops its indexes, so the page index is made anew, as the last
    // statement because it needs the new table. The section's sussection rows are not touched: a
    // key left from the old pages would still be found.
    return SQLAccess::batch(db(bookID),
                            {{"DROP TABLE IF EXISTS " + table, {}},
                             {"CREATE TABLE " + table +
                                  " (ID INTEGER PRIMARY KEY AUTOINCREMENT, bookID TEXT, sectionID INTEGER, "
                                  "chapterID INTEGER, chapterfinish INTEGER, paragraph INTEGER, couple INTEGER, "
                                  "segment INTEGER, segmentcount INTEGER)",
                              {}},
                             {SQLUpgrade::pageIndex(pageTableName(sectionID)), {}}});
}

// One differing part is enough to miss: pages stored for fontmodel 18 are not found with 20, even
// if the other six values agree.
bool SQLChapter::check_section_chapterExist(const std::string& bookID, int sectionID, const SectionKey& key) {
    return SQLAccess::test(db(bookID),
                           "SELECT ID FROM sussection WHERE bookID = ? AND sectionID = ? AND fontmodel = ? AND "
                           "formatmodel = ? AND typemodel = ? AND widthmodel = ? AND heightmodel = ? AND kinsoku = ? "
                           "AND scriptmodel = ?",
                           {bookID, sectionID, key.fontmodel, key.formatmodel, key.typemodel, key.widthmodel,
                            key.heightmodel, key.kinsoku, key.scriptmodel});
}

// The pages go without a WHERE because the table holds this section alone, and the keys of the
// section go whatever their values. The page table must exist: a DELETE on a missing table is an
// SQL error, which fails the batch.
bool SQLChapter::delete_chapter_table(const std::string& bookID, int sectionID) {
    return SQLAccess::batch(db(bookID),
                            {{"DELETE FROM " + pageTable(sectionID), {}},
                             {"DELETE FROM sussection WHERE sectionID = ? AND bookID = ?", {sectionID, bookID}}});
}

// Adds a row without looking for an equal one; a duplicate does no harm to the existence test, and
// delete_chapter_table removes both. Inserted before the pages, it would make the test answer true
// for a layout that is not there yet.
bool SQLChapter::insert_section_model(const std::string& bookID, int sectionID, const SectionKey& key) {
    return SQLAccess::change(
        db(bookID),
        "INSERT INTO sussection (bookID, sectionID, fontmodel, formatmodel, typemodel, sectionfinish, "
        "widthmodel, heightmodel, kinsoku, scriptmodel) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)",
        {bookID, sectionID, key.fontmodel, key.formatmodel, key.typemodel, key.widthmodel, key.heightmodel, key.kinsoku,
         key.scriptmodel});
}

bool SQLChapter::insert_chapter_model(const std::string& bookID, int sectionID, int chapterID, int paragraph,
                                      int couple, bool segment, int segmentcount) {
    return SQLAccess::change(
        db(bookID),
        "INSERT INTO " + pageTable(sectionID) +
            " (bookID, sectionID, chapterID, chapterfinish, paragraph, couple, segment, segmentcount) "
            "VALUES (?, ?, ?, 1, ?, ?, ?, ?)",
        {bookID, sectionID, chapterID, paragraph, couple, segment, segmentcount});
}

// Only adds: unlike insert_directory_models it passes no statement to clear old rows, so the page
// table has to be empty beforehand or each chapterID would be there twice.
bool SQLChapter::insert_chapter_models(const std::string& bookID, int sectionID, const std::vector<PageRow>& rows) {
    std::vector<SQLParams> params;
    params.reserve(rows.size());
    for (const PageRow& r : rows)
        params.push_back({bookID, sectionID, r.chapterID, r.paragraph, r.couple, r.segment, r.segmentcount});
    // Eight columns but seven placeholders, since chapterfinish is the literal 1; the values of
    // each row must follow this order without it.
    const std::string insert = "INSERT INTO " + pageTable(sectionID) +
                               " (bookID, sectionID, chapterID, chapterfinish, paragraph, couple, segment, "
                               "segmentcount) VALUES (?, ?, ?, 1, ?, ?, ?, ?)";
    return SQLAccess::rowBatch(db(bookID), {}, insert, params, SQLAccess::OnFailedRow::RollBackAll) == rows.size();
}

// The section only selects the table; the row is found by bookID and chapterID. The page's start,
// paragraph and couple, stays as it was inserted, so the page lookups below give the same answers
// afterwards.
bool SQLChapter::update_chapter_model(const std::string& bookID, int sectionID, int chapterID, int segmentcount) {
    return SQLAccess::change(db(bookID),
                             "UPDATE " + pageTable(sectionID) +
                                 " SET segmentcount = ?, chapterfinish = 1 WHERE bookID = ? AND chapterID = ?",
                             {segmentcount, bookID, chapterID});
}

bool SQLChapter::get_chapter_page(const std::string& bookID, int sectionID, int& count) {
    return SQLAccess::rows(db(bookID), "SELECT COUNT(*) FROM " + pageTable(sectionID) + " WHERE bookID = ?", {bookID},
                           [&](const SQLAccess::Row& row) { count = SQLAccess::toInt(row[0]); });
}

// paragraph and couple together are the page's first line, the same pair that get_chapter_couple
// compares with.
bool SQLChapter::get_chapter_chapterID(const std::string& bookID, int sectionID, int chapterID, int& paragraph,
                                       int& couple) {
    return SQLAccess::rows(
        db(bookID),
        "SELECT paragraph, couple FROM " + pageTable(sectionID) + " WHERE bookID = ? AND chapterID = ? ORDER BY ID",
        {bookID, chapterID}, [&](const SQLAccess::Row& row) {
            paragraph = SQLAccess::toInt(row[0]);
            couple = SQLAccess::toInt(row[1]);
        });
}

bool SQLChapter::get_chapter_chapterID(const std::string& bookID, int sectionID, int chapterID, int& paragraph,
                                       int& couple, bool& segment, int& segmentcount) {
    return SQLAccess::rows(db(bookID),
                           "SELECT paragraph, couple, segment, segmentcount FROM " + pageTable(sectionID) +
                               " WHERE bookID = ? AND chapterID = ? ORDER BY ID",
                           {bookID, chapterID}, [&](const SQLAccess::Row& row) {
                               paragraph = SQLAccess::toInt(row[0]);
                               couple = SQLAccess::toInt(row[1]);
                               // The flag is stored as a number, and anything but 0 reads as true.
                               segment = SQLAccess::toInt(row[2]) != 0;
                               segmentcount = SQLAccess::toInt(row[3]);
                           });
}

// With pages 1, 2 and 3 starting in paragraphs 0, 4 and 4, paragraph 4 matches all three and the
// last row leaves 3, although the paragraph begins on page 2 or earlier. Where the line matters,
// get_chapter_couple is the finer search.
bool SQLChapter::get_chapter_paragraph(const std::string& bookID, int sectionID, int paragraph, int& chapterID) {
    return SQLAccess::rows(
        db(bookID),
        "SELECT chapterID FROM " + pageTable(sectionID) + " WHERE bookID = ? AND paragraph <= ? ORDER BY chapterID",
        {bookID, paragraph}, [&](const SQLAccess::Row& row) { chapterID = SQLAccess::toInt(row[0]); });
}

// Compares line positions as pairs, paragraph first and couple only on a tie, which is why
// paragraph is bound twice. With pages 1, 2 and 3 starting at (0, 0), (4, 0) and (4, 6), line (4,
// 5) matches page 1 by its smaller paragraph and page 2 by the tie, but not page 3 as 6 > 5, so
// the result is 2. Line (4, 6) gives 3. The order must be by rising chapterID, or an earlier page
// could be the last to overwrite the result.
bool SQLChapter::get_chapter_couple(const std::string& bookID, int sectionID, int paragraph, int couple,
                                    int& chapterID) {
    return SQLAccess::rows(
        db(bookID),
        "SELECT chapterID FROM " + pageTable(sectionID) +
            " WHERE bookID = ? AND (paragraph < ? OR (paragraph = ? AND couple <= ?)) ORDER BY chapterID",
        {bookID, paragraph, paragraph, couple},
        [&](const SQLAccess::Row& row) { chapterID = SQLAccess::toInt(row[0]); });
}
