// SQLChapter: the tables of one book's own database (P + bookID + "/" + bookID + ".db"): the
// directory of sections ("susdirectory"), the layout keys ("sussection") and one page table per
// laid-out section ("suschapter_" + sectionID, indexed on chapterID). create_section_table
// makes the book's directory and database; on a book without them every other call answers
// no rows or false and creates nothing.
// Glossary: a "section" is a chapter of the book (sectionID, the directory's rows), a
// "chapter" is one page of a laid-out section (chapterID, the "suschapter_" rows), and a
// "couple" is a line's place within its paragraph.
#pragma once
#include <string>
#include <vector>

#include "engine2d/Variant.h"

// Everything a section's layout depends on: the body font size (whole points), the chosen
// format and typeface, the text area in whole pixels, the punctuation rule (1 on, 0 off) and
// the characters the text is shown in (0 as written, 1 simplified, 2 traditional).
struct SectionKey {
    int fontmodel = 0, formatmodel = 0, typemodel = 0;
    int widthmodel = 0, heightmodel = 0;
    int kinsoku = 0;
    int scriptmodel = 0;
};

class SQLChapter {
public:
    // batch: drop and create "sussection", then "susdirectory".
    static bool create_section_table(const std::string& bookID);
    static bool insert_directory_model(const std::string& bookID, int sectionID, const std::string& title,
                                       const std::string& path);
    // One transaction: the book's directory rows are replaced by these; false, and the old rows
    // kept, when any of them fails.
    struct DirectoryRow {
        int sectionID;
        std::string title, path;
    };
    static bool insert_directory_models(const std::string& bookID, const std::vector<DirectoryRow>& rows);
    static bool get_directory_path(const std::string& bookID, int sectionID, std::string& path);
    static bool get_directory_title(const std::string& bookID, int sectionID, std::string& title);
    static bool get_directory_size(const std::string& bookID, int& count);   // rows of the directory
    // Every section in reading order: "bookID", "sectionID", "title", "path".
    static bool get_directory_model(const std::string& bookID, e2d::VariantList& out);
    static bool check_chapter_table(const std::string& bookID, int sectionID);
    static bool create_chapter_table(const std::string& bookID, int sectionID);   // drop, create empty
    // A sussection row of the section equal in every part of the key. A book database from an
    // earlier version gets the key's newer columns when it is opened (SQLUpgrade); its old rows
    // match no key.
    static bool check_section_chapterExist(const std::string& bookID, int sectionID, const SectionKey& key);
    // batch: delete the section's pages, then its sussection rows.
    static bool delete_chapter_table(const std::string& bookID, int sectionID);
    static bool insert_section_model(const std::string& bookID, int sectionID, const SectionKey& key);
    static bool insert_chapter_model(const std::string& bookID, int sectionID, int chapterID, int paragraph, int couple,
                                     bool segment, int segmentcount);
    // One transaction, one prepared statement: every page row of a layout, each with
    // chapterfinish 1; false, and nothing stored, when any row fails.
    struct PageRow {
        int chapterID, paragraph, couple;
        bool segment;
        int segmentcount;
    };
    static bool insert_chapter_models(const std::string& bookID, int sectionID, const std::vector<PageRow>& rows);
    static bool update_chapter_model(const std::string& bookID, int sectionID, int chapterID, int segmentcount);
    static bool get_chapter_page(const std::string& bookID, int sectionID, int& count);
    static bool get_chapter_chapterID(const std::string& bookID, int sectionID, int chapterID, int& paragraph,
                                      int& couple);
    static bool get_chapter_chapterID(const std::string& bookID, int sectionID, int chapterID, int& paragraph,
                                      int& couple, bool& segment, int& segmentcount);
    // The last page (highest chapterID) whose first paragraph is <= paragraph.
    static bool get_chapter_paragraph(const std::string& bookID, int sectionID, int paragraph, int& chapterID);
    // The page that holds line `couple` of `paragraph`: the last page whose first line is at or
    // before it. False, chapterID unchanged, when no page begins that early.
    static bool get_chapter_couple(const std::string& bookID, int sectionID, int paragraph, int couple, int& chapterID);
};
