// SQLBook: the books on the shelf or on their way there (table "susbook" of the working
// database), with the batches that also touch their reading record ("susrecord").
// Glossary: get_book_rectord reads the shelf; get_book_book_finish lists stored packages never
// unpacked, get_book_store_finish unfinished downloads; update_book_bookdelete(bookID) toggles
// the deletion mark; the get_ and check_ calls that answer only a bool test a row.
#pragma once
#include <string>
#include <vector>

#include "engine2d/Variant.h"

class SQLBook {
public:
    // Inserts a row with storefinish, bookfinish, bookdelete and directoryfinish all 0; false
    // when the table refuses it.
    static bool insert_book_model(const std::string& bookID, const std::string& name, const std::string& author,
                                  const std::string& size, const std::string& profile, const std::string& category,
                                  const std::string& storename, const std::string& storesprite,
                                  const std::string& storelink, const std::string& storetime, bool property,
                                  const std::string& bookname, const std::string& booksprite,
                                  const std::string& booktime);
    static bool update_book_storefinish(const std::string& bookID);   // storefinish = 1
    // batch: a book that arrives whole (a text file put on the shelf): its row, already stored
    // and installed (storefinish and bookfinish 1, property 0, no store name, link or package),
    // and its unread reading record. False, and nothing written, when either is refused (a
    // book with this bookID exists).
    static bool insert_book_imported(const std::string& bookID, const std::string& name, const std::string& author,
                                     const std::string& size, const std::string& booksprite, const std::string& time);
    // batch: insert the unread reading record; mark the row installed with cover and time.
    static bool update_book_bookfinish(const std::string& bookID, const std::string& name,
                                       const std::string& booksprite, const std::string& time);
    static bool get_book_directoryfinish(const std::string& bookID);   // directoryfinish = 1
    static bool update_book_directoryfinish(const std::string& bookID);
    static bool get_book_name(const std::string& bookID, std::string& name);
    // exists := whether the table has a row with this bookID; false, and exists unchanged,
    // when the database cannot answer.
    static bool get_book_exists(const std::string& bookID, bool& exists);
    // batch: delete the susbook row, then the susrecord row.
    static bool del_book_bookself(const std::string& bookID);
    static bool check_book_storename(const std::string& storename);   // some row has it
    // bookID and bookfinish of the last row (table order) with this storename.
    static bool check_book_storename(const std::string& storename, std::string& bookID, bool& finished);
    // Flips bookdelete of an installed book (0 -> 1, anything else -> 0); no effect otherwise.
    static bool update_book_bookdelete(const std::string& bookID);
    static bool update_book_bookdelete(const char* bookID) { return update_book_bookdelete(std::string(bookID)); }
    static bool check_book_bookdelete(const std::string& bookID);   // marked and installed
    static bool update_book_bookdelete(bool flag);                  // every installed book
    // Whether every installed book is marked: true also with no installed book and when the
    // database fails; false as soon as one installed book is unmarked.
    static bool check_book_bookdelete();
    static bool check_bookdelete_del();   // some installed book marked
    // bookIDs of the installed, marked books in text order; out is emptied first.
    static bool get_book_delete_model(std::vector<std::string>& out);
    // The shelf: books with a reading record; "bookID", "name", "author", "size", "profile",
    // "category", "storesprite", "booksprite". sort 2: by record name; otherwise by readtime
    // then recordtime, latest first; ties in the order the books were installed.
    static bool get_book_rectord(int sort, e2d::VariantList& out);
    // Stored store books never unpacked: "bookID", "bookname", "name".
    static bool get_book_book_finish(e2d::VariantList& out);
    // Store books whose download never finished: "bookID", "storelink", "bookname".
    static bool get_book_store_finish(e2d::VariantList& out);
};
