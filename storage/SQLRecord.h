// SQLRecord: the reading records (table "susrecord" of the working database): where the reader
// stands in each installed book and which book is open. A place is a section, its page, the
// page's first line as paragraph and couple (its line in that paragraph), and the same line as
// charoffset: the number of characters of the paragraph before it, which stays true when the
// layout changes; -1 when it is not known.
#pragma once
#include <string>

class SQLRecord {
public:
    // batch: read = 0 everywhere, then read = 1 and readtime on the book's row.
    static bool update_record_read(const std::string& bookID, const std::string& time);
    static bool get_record_model(const std::string& bookID, int& readsection, int& readchapter, int& paragraph,
                                 int& couple);
    static bool get_record_model(const std::string& bookID, int& readsection, int& readchapter, int& paragraph,
                                 int& couple, int& charoffset);
    static bool get_record_model(std::string& bookID);   // the open book (read = 1)
    // The place without its character: charoffset becomes -1 (not known).
    static bool update_record_model(const std::string& bookID, int readsection, int readchapter, int paragraph,
                                    int couple);
    static bool update_record_model(const std::string& bookID, int readsection, int readchapter, int paragraph,
                                    int couple, int charoffset);
    // readpage = pages on the row with this bookID and sectionID.
    static bool update_record_page(const std::string& bookID, int sectionID, int pages);
};
