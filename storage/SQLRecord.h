// SQLRecord: the reading records (table "susrecord" of the working database): where the reader
// stands in each installed book and which book is open.
#pragma once
#include <string>

class SQLRecord {
public:
    // batch: read = 0 everywhere, then read = 1 and readtime on the book's row.
    static bool update_record_read(const std::string& bookID, const std::string& time);
    static bool get_record_model(const std::string& bookID, int& readsection, int& readchapter,
                                 int& paragraph, int& couple);
    static bool get_record_model(std::string& bookID);   // the open book (read = 1)
    static bool update_record_model(const std::string& bookID, int readsection, int readchapter,
                                    int paragraph, int couple);
    // readpage = pages on the row with this bookID and sectionID.
    static bool update_record_page(const std::string& bookID, int sectionID, int pages);
};
