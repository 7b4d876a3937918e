// The pagination cache and the section directory of a book database: rows, keys, the rows of a
// layout or a directory written together, and the index older page tables are given.
#include <gtest/gtest.h>

#include "storage/SQLAccess.h"
#include "storage/SQLChapter.h"
#include "tests/storage/TestHome.h"

using testhome::Home;

namespace {
struct Page {
    int chapterID, paragraph, couple;
    bool segment;
    int segmentcount;
};

// Writes the pages as the layout does: insert each page, close it with its segment count.
void writePages(const std::string& bookID, int sectionID, const std::vector<Page>& pages) {
    ASSERT_TRUE(SQLChapter::create_chapter_table(bookID, sectionID));
    for (const Page& p : pages) {
        ASSERT_TRUE(
            SQLChapter::insert_chapter_model(bookID, sectionID, p.chapterID, p.paragraph, p.couple, p.segment, 0));
        ASSERT_TRUE(SQLChapter::update_chapter_model(bookID, sectionID, p.chapterID, p.segmentcount));
    }
}
}   // namespace

TEST(Chapter, OnePageSection) {
    Home home;
    ASSERT_TRUE(SQLChapter::create_section_table("7"));
    EXPECT_FALSE(SQLChapter::check_chapter_table("7", 1));
    writePages("7", 1, {{1, 0, 0, true, 0}});
    EXPECT_TRUE(SQLChapter::check_chapter_table("7", 1));
    EXPECT_FALSE(SQLChapter::check_chapter_table("7", 2));
    int count = 0;
    ASSERT_TRUE(SQLChapter::get_chapter_page("7", 1, count));
    EXPECT_EQ(count, 1);
    int paragraph = -1, couple = -1, segmentcount = -1;
    bool segment = false;
    ASSERT_TRUE(SQLChapter::get_chapter_chapterID("7", 1, 1, paragraph, couple, segment, segmentcount));
    EXPECT_EQ(paragraph, 0);
    EXPECT_EQ(couple, 0);
    EXPECT_TRUE(segment);
    EXPECT_EQ(segmentcount, 0);
    EXPECT_FALSE(SQLChapter::get_chapter_chapterID("7", 1, 2, paragraph, couple));
}

TEST(Chapter, ParagraphSpanningPages) {
    Home home;
    ASSERT_TRUE(SQLChapter::create_section_table("7"));
    // Paragraph 0 runs over pages 1 and 2; paragraph 3 over pages 3 and 4.
    writePages("7", 12,
               {{1, 0, 0, true, 0}, {2, 0, 9, false, 3}, {3, 3, 0, true, 0}, {4, 3, 4, false, 2}, {5, 5, 0, true, 1}});
    struct Case {
        int paragraph;
        int expectedPage;
    };
    const std::vector<Case> cases = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 5}, {99, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraph);
        int chapterID = -1;
        ASSERT_TRUE(SQLChapter::get_chapter_paragraph("7", 12, c.paragraph, chapterID));
        EXPECT_EQ(chapterID, c.expectedPage);
    }
    // The page that holds a line: the last one beginning at or before it.
    struct LineCase {
        int paragraph, couple, expectedPage;
    };
    for (const LineCase& c : std::vector<LineCase>{{0, 0, 1},
                                                   {0, 8, 1},
                                                   {0, 9, 2},
                                                   {0, 50, 2},
                                                   {2, 0, 2},
                                                   {3, 0, 3},
                                                   {3, 3, 3},
                                                   {3, 4, 4},
                                                   {4, 0, 4},
                                                   {5, 0, 5},
                                                   {99, 0, 5}}) {
        int chapterID = -1;
        ASSERT_TRUE(SQLChapter::get_chapter_couple("7", 12, c.paragraph, c.couple, chapterID));
        EXPECT_EQ(chapterID, c.expectedPage) << c.paragraph << "/" << c.couple;
    }
    int none = -1;
    EXPECT_FALSE(SQLChapter::get_chapter_couple("7", 13, 0, 0, none)) << "no page table";
    EXPECT_EQ(none, -1);
    int paragraph = -1, couple = -1, segmentcount = -1;
    bool segment = true;
    ASSERT_TRUE(SQLChapter::get_chapter_chapterID("7", 12, 4, paragraph, couple, segment, segmentcount));
    EXPECT_EQ(paragraph, 3);
    EXPECT_EQ(couple, 4);
    EXPECT_FALSE(segment);
    EXPECT_EQ(segmentcount, 2);
    // The page table of section 12 is its own quoted table.
    EXPECT_EQ(testhome::scalar(home.book("7"), "SELECT COUNT(*) FROM suschapter_12"), "5");
}

TEST(Chapter, SectionKeyAndClearing) {
    Home home;
    ASSERT_TRUE(SQLChapter::create_section_table("7"));
    writePages("7", 1, {{1, 0, 0, true, 2}, {2, 2, 0, true, 1}});
    const SectionKey key{25, 1, 1, 698, 1040, 1};
    ASSERT_TRUE(SQLChapter::insert_section_model("7", 1, key));
    struct Case {
        const char* name;
        SectionKey key;
        bool found;
    };
    const std::vector<Case> cases = {
        {"equal", key, true},
        {"font", {26, 1, 1, 698, 1040, 1}, false},
        {"format", {25, 2, 1, 698, 1040, 1}, false},
        {"typeface", {25, 1, 3, 698, 1040, 1}, false},
        {"width", {25, 1, 1, 699, 1040, 1}, false},
        {"height", {25, 1, 1, 698, 760, 1}, false},
        {"punctuation rule", {25, 1, 1, 698, 1040, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(SQLChapter::check_section_chapterExist("7", 1, c.key), c.found) << c.name;
    ASSERT_TRUE(SQLChapter::delete_chapter_table("7", 1));
    EXPECT_FALSE(SQLChapter::check_section_chapterExist("7", 1, key));
    int count = -1;
    ASSERT_TRUE(SQLChapter::get_chapter_page("7", 1, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(SQLChapter::check_chapter_table("7", 1));   // emptied, never dropped
    // Without the section's page table the clearing batch fails and leaves sussection alone.
    ASSERT_TRUE(SQLChapter::insert_section_model("7", 2, key));
    EXPECT_FALSE(SQLChapter::delete_chapter_table("7", 2));
    EXPECT_TRUE(SQLChapter::check_section_chapterExist("7", 2, key));
}

// A book database of an earlier version keyed its layouts on font, format and typeface only:
// it gains the newer columns on first use, its old rows never match, and new keys are stored.
TEST(Chapter, EarlierBookDatabaseGainsTheNewKeyColumns) {
    Home home;
    ASSERT_TRUE(SQLChapter::create_section_table("7"));   // creates the book database
    ASSERT_TRUE(SQLChapter::create_chapter_table("7", 1));
    SQLAccess::closeConnections();   // as earlier versions wrote it, never opened by this run
    ASSERT_TRUE(testhome::exec(
        home.book("7"),
        "DROP TABLE sussection; CREATE TABLE sussection (ID INTEGER PRIMARY KEY AUTOINCREMENT, bookID TEXT, "
        "sectionID INTEGER, fontmodel INTEGER, formatmodel INTEGER, typemodel INTEGER, "
        "sectionfinish INTEGER);"
        "INSERT INTO sussection (bookID, sectionID, fontmodel, formatmodel, typemodel, "
        "sectionfinish) VALUES ('7', 1, 25, 1, 1, 1)"));
    const SectionKey key{25, 1, 1, 698, 1040, 1};
    EXPECT_FALSE(SQLChapter::check_section_chapterExist("7", 1, key)) << "an old row matches no key";
    EXPECT_EQ(testhome::scalar(home.book("7"),
                               "SELECT COUNT(*) FROM pragma_table_info('sussection') WHERE name IN "
                               "('widthmodel', 'heightmodel', 'kinsoku', 'scriptmodel')"),
              "4");
    ASSERT_TRUE(SQLChapter::delete_chapter_table("7", 1));
    ASSERT_TRUE(SQLChapter::insert_section_model("7", 1, key));
    EXPECT_TRUE(SQLChapter::check_section_chapterExist("7", 1, key));
    SectionKey simplified = key;
    simplified.scriptmodel = 1;
    EXPECT_FALSE(SQLChapter::check_section_chapterExist("7", 1, simplified))
        << "the characters shown are part of the key";
    EXPECT_EQ(testhome::scalar(home.book("7"), "SELECT COUNT(*) FROM sussection"), "1");
}

// Layouts made by an earlier line walk (a book database below the layout version) are
// forgotten when the book is opened, so their chapters are laid out again; later ones stay.
TEST(Chapter, LayoutsOfAnEarlierLineWalkAreForgotten) {
    Home home;
    const SectionKey key{25, 1, 1, 698, 1040, 1};
    ASSERT_TRUE(SQLChapter::create_section_table("7"));
    ASSERT_TRUE(SQLChapter::insert_section_model("7", 1, key));
    SQLAccess::closeConnections();
    EXPECT_EQ(testhome::scalar(home.book("7"), "PRAGMA user_version"), "1") << "a new database is current";
    EXPECT_TRUE(SQLChapter::check_section_chapterExist("7", 1, key)) << "a current layout stays";

    SQLAccess::closeConnections();
    ASSERT_TRUE(testhome::exec(home.book("7"), "PRAGMA user_version = 0"));   // as earlier versions left it
    EXPECT_FALSE(SQLChapter::check_section_chapterExist("7", 1, key));
    EXPECT_EQ(testhome::scalar(home.book("7"), "SELECT COUNT(*) FROM sussection"), "0");
    EXPECT_EQ(testhome::scalar(home.book("7"), "PRAGMA user_version"), "1");
    ASSERT_TRUE(SQLChapter::insert_section_model("7", 1, key));
    SQLAccess::closeConnections();
    EXPECT_TRUE(SQLChapter::check_section_chapterExist("7", 1, key)) << "forgotten once, not at every opening";
}

TEST(Chapter, Directory) {
    Home home;
    ASSERT_TRUE(SQLChapter::create_section_table("7"));
    int count = -1;
    ASSERT_TRUE(SQLChapter::get_directory_size("7", count));   // never built: true, 0
    EXPECT_EQ(count, 0);
    std::string title = "kept";
    EXPECT_FALSE(SQLChapter::get_directory_title("7", 1, title));
    EXPECT_EQ(title, "kept");
    ASSERT_TRUE(SQLChapter::insert_directory_model("7", 1, "学而第一", "/text/001.txt"));
    ASSERT_TRUE(SQLChapter::insert_directory_model("7", 2, "为政第二", "/text/002.txt"));
    ASSERT_TRUE(SQLChapter::get_directory_size("7", count));
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(SQLChapter::get_directory_title("7", 2, title));
    EXPECT_EQ(title, "为政第二");
    std::string path;
    ASSERT_TRUE(SQLChapter::get_directory_path("7", 1, path));
    EXPECT_EQ(path, "/text/001.txt");
    e2d::VariantList sections;
    ASSERT_TRUE(SQLChapter::get_directory_model("7", sections));
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[1].asMap().at("sectionID").asString(), "2");
    EXPECT_EQ(sections[1].asMap().size(), 4u);
    // Recreating the tables empties the directory and the layout keys.
    const SectionKey key{25, 1, 1, 698, 1040, 1};
    ASSERT_TRUE(SQLChapter::insert_section_model("7", 1, key));
    ASSERT_TRUE(SQLChapter::create_section_table("7"));
    ASSERT_TRUE(SQLChapter::get_directory_size("7", count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(SQLChapter::check_section_chapterExist("7", 1, key));
}

namespace {
// A trigger that makes every insert of `value` into `column` of `table` fail.
std::string failingInsert(const std::string& table, const std::string& column, int value) {
    return "CREATE TRIGGER refuse AFTER INSERT ON " + table + " WHEN NEW." + column + " = " + std::to_string(value) +
           " BEGIN SELECT RAISE(ABORT, 'refused'); END";
}
}   // namespace

TEST(Chapter, PageRowsOfALayoutAreWrittenTogether) {
    Home home;
    ASSERT_TRUE(SQLChapter::create_section_table("7"));
    ASSERT_TRUE(SQLChapter::create_chapter_table("7", 3));
    const std::vector<SQLChapter::PageRow> rows = {{1, 0, 0, true, 2}, {2, 2, 4, false, 0}, {3, 2, 9, false, 1}};
    ASSERT_TRUE(SQLChapter::insert_chapter_models("7", 3, rows));
    EXPECT_EQ(testhome::query(home.book("7"),
                              "SELECT bookID, sectionID, chapterID, chapterfinish, paragraph, couple, "
                              "segment, segmentcount FROM suschapter_3 ORDER BY ID"),
              (testhome::Rows{{"7", "3", "1", "1", "0", "0", "1", "2"},
                              {"7", "3", "2", "1", "2", "4", "0", "0"},
                              {"7", "3", "3", "1", "2", "9", "0", "1"}}));
    // Page lookups go through the chapterID index.
    std::string plan;
    for (const auto& row : testhome::query(home.book("7"),
                                           "EXPLAIN QUERY PLAN SELECT paragraph FROM suschapter_3 "
                                           "WHERE bookID = '7' AND chapterID = 2"))
        plan += row.back();
    EXPECT_NE(plan.find("suschapter_3_chapterID"), std::string::npos) << plan;

    // One failing row: the layout's rows are all refused, the table stays as it was.
    ASSERT_TRUE(SQLChapter::create_chapter_table("7", 4));
    ASSERT_TRUE(testhome::exec(home.book("7"), failingInsert("suschapter_4", "chapterID", 3)));
    EXPECT_FALSE(SQLChapter::insert_chapter_models("7", 4, rows));
    EXPECT_EQ(testhome::scalar(home.book("7"), "SELECT COUNT(*) FROM suschapter_4"), "0");
    EXPECT_FALSE(SQLChapter::insert_chapter_models("7", 5, rows)) << "no page table";
}

TEST(Chapter, OlderPageTablesGetTheirIndexWhenTheBookIsOpened) {
    Home home;
    ASSERT_TRUE(SQLChapter::create_section_table("7"));
    // A book database as earlier versions wrote it, never opened by this run.
    SQLAccess::closeConnections();
    ASSERT_TRUE(testhome::exec(home.book("7"), R"SQL(
        CREATE TABLE suschapter_1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, bookID TEXT, sectionID INTEGER,
          chapterID INTEGER, chapterfinish INTEGER, paragraph INTEGER, couple INTEGER, segment INTEGER,
          segmentcount INTEGER);
        CREATE TABLE "suschapter_12" AS SELECT * FROM suschapter_1;
        INSERT INTO suschapter_1 (bookID, sectionID, chapterID, chapterfinish, paragraph, couple, segment, segmentcount)
          VALUES ('7', 1, 1, 1, 0, 0, 1, 3), ('7', 1, 2, 1, 3, 0, 1, 1);
    )SQL"));
    int count = 0;
    ASSERT_TRUE(SQLChapter::get_chapter_page("7", 1, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(testhome::query(home.book("7"), "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"),
              (testhome::Rows{{"suschapter_12_chapterID"}, {"suschapter_1_chapterID"}}));
}

TEST(Chapter, DirectoryOfABookIsWrittenTogether) {
    Home home;
    ASSERT_TRUE(SQLChapter::create_section_table("7"));
    // What an earlier, cut-off build of the directory left is replaced, never doubled.
    ASSERT_TRUE(SQLChapter::insert_directory_model("7", 1, "残", "/text/001.txt"));
    const std::vector<SQLChapter::DirectoryRow> rows = {
        {1, "学而第一", "/text/001.txt"}, {2, "为政第二", "/text/002.txt"}, {3, "八佾第三", "/text/003.txt"}};
    ASSERT_TRUE(SQLChapter::insert_directory_models("7", rows));
    const testhome::Rows written = {
        {"1", "学而第一", "/text/001.txt"}, {"2", "为政第二", "/text/002.txt"}, {"3", "八佾第三", "/text/003.txt"}};
    const std::string sections = "SELECT sectionID, title, path FROM susdirectory ORDER BY ID";
    EXPECT_EQ(testhome::query(home.book("7"), sections), written);

    // A row that fails keeps the directory as it was.
    ASSERT_TRUE(testhome::exec(home.book("7"), failingInsert("susdirectory", "sectionID", 2)));
    EXPECT_FALSE(SQLChapter::insert_directory_models("7", {{1, "甲", "/a.txt"}, {2, "乙", "/b.txt"}}));
    EXPECT_EQ(testhome::query(home.book("7"), sections), written);
}
