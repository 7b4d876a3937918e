// Library tables: deletion marks, storename lookups, the shelf order, reading records and
// default books.
#include <gtest/gtest.h>

#include "storage/SQLBook.h"
#include "storage/SQLDefault.h"
#include "storage/SQLRecord.h"
#include "tests/storage/TestHome.h"

using testhome::Home;

namespace {
// Adds a shelf row that is not installed yet. An empty storename becomes "s" plus the bookID, so
// "1" gets "s1" and books share a storename only when a test asks for it. The result is false when
// the row is refused, as for a bookID already in the table.
bool addBook(const std::string& bookID, const std::string& storename = "") {
    return SQLBook::insert_book_model(bookID, "n" + bookID, "a", "1KB", "p", "c",
                                      storename.empty() ? "s" + bookID : storename, "", "", "t", true, bookID + ".zip",
                                      "", "t");
}
// Turns an added book into an installed one. The name given here goes to the reading record that
// installing creates, while the shelf row keeps its "n" title; the shelf order test relies on the
// two being different.
bool install(const std::string& bookID, const std::string& name, const std::string& time = "2014030790000") {
    return SQLBook::update_book_bookfinish(bookID, name, bookID + "/cover.png", time);
}
// Reduces the shelf to its bookIDs in the order returned. The query's result is not checked, so a
// failed query shows up as an empty list in the caller's comparison.
std::vector<std::string> shelf(int sort) {
    e2d::VariantList rows;
    SQLBook::get_book_rectord(sort, rows);
    std::vector<std::string> ids;
    for (const e2d::Variant& row : rows) ids.push_back(row.asMap().at("bookID").asString());
    return ids;
}
}   // namespace

TEST(Library, BookdeleteTogglesOnlyInstalledBooks) {
    Home home;
    ASSERT_TRUE(addBook("1"));
    ASSERT_TRUE(addBook("2"));
    ASSERT_TRUE(install("2", "二"));
    struct Case {
        const char* bookID;
        const char* before;
        const char* after;
    };
    // The cases share one database and must run in this order: the third expects the mark the
    // second has just set. Book 1 is not installed, so its update reports success and changes
    // nothing.
    const std::vector<Case> cases = {{"1", "0", "0"}, {"2", "0", "1"}, {"2", "1", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookID);
        std::string sql = std::string("SELECT bookdelete FROM susbook WHERE bookID = '") + c.bookID + "'";
        ASSERT_EQ(testhome::scalar(home.working(), sql), c.before);
        ASSERT_TRUE(SQLBook::update_book_bookdelete(c.bookID));
        EXPECT_EQ(testhome::scalar(home.working(), sql), c.after);
        EXPECT_EQ(SQLBook::check_book_bookdelete(std::string(c.bookID)), std::string(c.after) == "1");
    }
    // The flag form marks installed books only.
    ASSERT_TRUE(SQLBook::update_book_bookdelete(true));
    EXPECT_EQ(testhome::query(home.working(), "SELECT bookID, bookdelete FROM susbook ORDER BY bookID"),
              (testhome::Rows{{"1", "0"}, {"2", "1"}}));
    // The stale entry proves that the list is replaced, not appended to.
    std::vector<std::string> marked = {"stale"};
    ASSERT_TRUE(SQLBook::get_book_delete_model(marked));
    EXPECT_EQ(marked, (std::vector<std::string>{"2"}));
    EXPECT_TRUE(SQLBook::check_bookdelete_del());
    // Clearing removes the last mark, so the check for at least one marked book turns false.
    ASSERT_TRUE(SQLBook::update_book_bookdelete(false));
    EXPECT_FALSE(SQLBook::check_bookdelete_del());
}

TEST(Library, EveryInstalledBookMarked) {
    Home home;
    EXPECT_TRUE(SQLBook::check_book_bookdelete());   // no installed book
    // Book 4 is added but never installed, so that the last check can show it does not count.
    for (const char* id : {"1", "2", "3", "4"}) ASSERT_TRUE(addBook(id));
    for (const char* id : {"1", "2", "3"}) ASSERT_TRUE(install(id, id));
    EXPECT_TRUE(SQLBook::check_book_bookdelete() == false);   // three installed, none marked
    ASSERT_TRUE(SQLBook::update_book_bookdelete("1"));
    ASSERT_TRUE(SQLBook::update_book_bookdelete("3"));
    // Marking 1 and 3 leaves book 2 unmarked, and one unmarked installed book is enough for false.
    EXPECT_FALSE(SQLBook::check_book_bookdelete());   // one unmarked
    ASSERT_TRUE(SQLBook::update_book_bookdelete("2"));
    EXPECT_TRUE(SQLBook::check_book_bookdelete());   // book 4 is not installed
}

TEST(Library, SharedStorenameReportsTheLastRow) {
    Home home;
    ASSERT_TRUE(addBook("20140307100000", "论语-孔子"));
    // The second row has the smaller bookID, both as text and as a number, so reporting "1" shows
    // that the row added last wins and not the highest ID. Only this row is installed, so the
    // finished flag also tells which row was read.
    ASSERT_TRUE(addBook("1", "论语-孔子"));
    ASSERT_TRUE(install("1", "论语"));
    EXPECT_TRUE(SQLBook::check_book_storename("论语-孔子"));
    EXPECT_FALSE(SQLBook::check_book_storename("大学-曾子"));
    std::string bookID;
    bool finished = false;
    ASSERT_TRUE(SQLBook::check_book_storename("论语-孔子", bookID, finished));
    EXPECT_EQ(bookID, "1");
    EXPECT_TRUE(finished);
}

TEST(Library, ShelfOrder) {
    Home home;
    for (const char* id : {"1", "2", "3", "4"}) ASSERT_TRUE(addBook(id));
    // Record names differ from the shelf names; book 4 has no record.
    ASSERT_TRUE(install("1", "c", "2014030790002"));
    ASSERT_TRUE(install("2", "a", "2014030790000"));
    ASSERT_TRUE(install("3", "b", "2014030790001"));
    // Sort 2 follows the record names: a, b, c belong to books 2, 3, 1. Ordering by the shelf
    // names n1, n2, n3 would give 1, 2, 3 instead.
    EXPECT_EQ(shelf(2), (std::vector<std::string>{"2", "3", "1"}));
    // No reading yet: by the install time, latest first.
    EXPECT_EQ(shelf(1), (std::vector<std::string>{"1", "3", "2"}));

    // Book 1 read at 9:59, book 2 at 10:00 the same day: book 2 comes first.
    SQLProtocol::setTimeSource([] { return testhome::localTime(2014, 3, 7, 9, 59, 0); });
    ASSERT_TRUE(SQLRecord::update_record_read("1", SQLProtocol::getCurrentTime()));
    // The step from 9:59 to 10:00 goes from a one-digit to a two-digit hour. Without a leading
    // zero, text order would put "95900" after "100000" and so book 1 first.
    SQLProtocol::setTimeSource([] { return testhome::localTime(2014, 3, 7, 10, 0, 0); });
    ASSERT_TRUE(SQLRecord::update_record_read("2", SQLProtocol::getCurrentTime()));
    EXPECT_EQ(shelf(0), (std::vector<std::string>{"2", "1", "3"}));
    // A sort value outside the known ones gives the same order as 0.
    EXPECT_EQ(shelf(7), shelf(0));

    // A record without shelf row, and a finished row without record, are both left out.
    ASSERT_TRUE(testhome::exec(home.working(),
                               "UPDATE susbook SET bookfinish = 1 WHERE bookID = '4'; "
                               "INSERT INTO susrecord (bookID, name) VALUES ('9', 'x')"));
    EXPECT_EQ(shelf(2).size(), 3u);
    e2d::VariantList rows;
    // The first row is book 2, whose record is named "a". Getting "n2" shows that the record name
    // only decides the order and does not replace the shelf title in the row.
    ASSERT_TRUE(SQLBook::get_book_rectord(2, rows));
    EXPECT_EQ(rows[0].asMap().at("name").asString(), "n2");   // keys come from susbook
    EXPECT_EQ(rows[0].asMap().at("booksprite").asString(), "2/cover.png");
    EXPECT_EQ(rows[0].asMap().size(), 8u);
}

TEST(Library, ReadingRecord) {
    Home home;
    for (const char* id : {"1", "2"}) {
        ASSERT_TRUE(addBook(id));
        ASSERT_TRUE(install(id, id));
    }
    // Installing alone creates the record, at section 1 and chapter 1 with the rest zero and the
    // book not marked as being read.
    EXPECT_EQ(testhome::query(home.working(),
                              "SELECT readsection, readchapter, readpage, paragraph, couple, read "
                              "FROM susrecord WHERE bookID = '1'"),
              (testhome::Rows{{"1", "1", "0", "0", "0", "0"}}));
    ASSERT_TRUE(SQLRecord::update_record_read("1", "t1"));
    ASSERT_TRUE(SQLRecord::update_record_model("1", 3, 4, 5, 6));
    // Opening book 2 must also clear the read flag of book 1, since the lookup below expects a
    // single open book.
    ASSERT_TRUE(SQLRecord::update_record_read("2", "t2"));
    std::string open;
    ASSERT_TRUE(SQLRecord::get_record_model(open));
    EXPECT_EQ(open, "2");
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT read FROM susrecord WHERE bookID = '1'"), "0");
    int s = 0, c = 0, p = 0, l = 0;
    // This overload returns a book's saved position, in the order it was written; the one with a
    // single string returns the book being read.
    ASSERT_TRUE(SQLRecord::get_record_model("1", s, c, p, l));
    EXPECT_EQ((std::vector<int>{s, c, p, l}), (std::vector<int>{3, 4, 5, 6}));
    ASSERT_TRUE(SQLRecord::get_record_model("2", s, c, p, l));   // never moved
    EXPECT_EQ((std::vector<int>{s, c, p, l}), (std::vector<int>{1, 1, 0, 0}));
    // Book 2 was never moved and still stands in section 1, the section named here, so 17 reaches
    // readpage.
    ASSERT_TRUE(SQLRecord::update_record_page("2", 1, 17));   // the section being read
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT readpage FROM susrecord WHERE bookID = '2'"), "17");

    // Removing a book from the shelf takes its reading record along with the susbook row.
    ASSERT_TRUE(SQLBook::del_book_bookself("1"));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susrecord WHERE bookID = '1'"), "0");
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susbook WHERE bookID = '1'"), "0");
}

TEST(Library, DownloadStates) {
    Home home;
    ASSERT_TRUE(addBook("20140307100000"));   // downloading
    ASSERT_TRUE(addBook("20140307100001"));   // stored
    ASSERT_TRUE(SQLBook::update_book_storefinish("20140307100001"));
    // Written out because addBook passes true for the flag that is false here, which is what sets
    // a default book apart.
    ASSERT_TRUE(SQLBook::insert_book_model("1", "n", "a", "", "", "", "s1", "", "", "t", false, "lunyu.zip", "", "t"));
    ASSERT_TRUE(SQLBook::update_book_storefinish("1"));   // a default book is never resumed
    EXPECT_FALSE(addBook("1"));                           // the table refuses a second bookID 1
    e2d::VariantList stored, downloading;
    // Lists books that are stored but not yet installed. Book 1 is stored too, yet stays out as a
    // default book, so one row remains.
    ASSERT_TRUE(SQLBook::get_book_book_finish(stored));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].asMap().at("bookID").asString(), "20140307100001");
    EXPECT_EQ(stored[0].asMap().at("bookname").asString(), "20140307100001.zip");
    ASSERT_TRUE(SQLBook::get_book_store_finish(downloading));
    ASSERT_EQ(downloading.size(), 1u);
    EXPECT_EQ(downloading[0].asMap().at("bookID").asString(), "20140307100000");
    // Storing a book does not finish its directory: book 1 is already stored and still answers
    // false until its own update.
    EXPECT_FALSE(SQLBook::get_book_directoryfinish("1"));
    ASSERT_TRUE(SQLBook::update_book_directoryfinish("1"));
    EXPECT_TRUE(SQLBook::get_book_directoryfinish("1"));
}

TEST(Library, DefaultBooks) {
    Home home;
    // Both databases have a susdefault table. Emptying the two makes the counts below depend on
    // this test's rows alone.
    ASSERT_TRUE(testhome::clearTables(home.seed(), {"susdefault"}));
    ASSERT_TRUE(testhome::clearTables(home.working(), {"susdefault"}));
    // Book 2 is inserted before book 1, so finding "1" first shows that the list is sorted by ID.
    ASSERT_TRUE(testhome::exec(home.seed(),
                               "INSERT INTO susdefault VALUES ('2', '大学', '曾子', '', '', '', '大学-曾子', '', '', "
                               "'daxue.zip', 'books/daxue.zip'), ('1', '论语', '孔子', '', '', '', '论语-孔子', "
                               "'', '', 'lunyu.zip', 'books/lunyu.zip')"));
    e2d::VariantList seed;
    ASSERT_TRUE(SQLDefault::get_default_readModel(seed));
    ASSERT_EQ(seed.size(), 2u);
    EXPECT_EQ(seed[0].asMap().at("defaultID").asString(), "1");
    EXPECT_EQ(seed[0].asMap().size(), 11u);
    // The lookup reads the working database, so a book present only in the seed is not found.
    EXPECT_FALSE(SQLDefault::get_default_model("1"));
    ASSERT_TRUE(SQLDefault::insert_default_model("1", "论语", "孔子", "", "", "", "论语-孔子", "", "", "lunyu.zip",
                                                 "books/lunyu.zip", "2014030790502"));
    EXPECT_TRUE(SQLDefault::get_default_model("1"));
    e2d::VariantList pending;
    ASSERT_TRUE(SQLDefault::get_default_writeModel(pending));
    EXPECT_EQ(pending.size(), 1u);
    ASSERT_TRUE(SQLDefault::update_default_model("1"));
    ASSERT_TRUE(SQLDefault::update_default_model("1"));   // already installed: still success
    // With nothing left to install the answer is false and the list is emptied, so the entry from
    // the earlier call does not linger.
    EXPECT_FALSE(SQLDefault::get_default_writeModel(pending));
    EXPECT_TRUE(pending.empty());
    // Joins the two columns: bookfinish 1 followed by booktime 2014030790502. The single value
    // also shows that installing kept the time given at insertion.
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT bookfinish || booktime FROM susdefault"), "12014030790502");
}
