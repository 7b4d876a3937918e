// The shipped databases: every table and column the storage classes use, the initial rows,
// and the declarations that the library relies on (keys, numeric reading times, the record's
// section column, the background counter). Changes are tried on copies in a temp folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <set>

#include "tests/assets/SheetFile.h"
#include "tests/support/TempDir.h"
#include "tools/assetgen/DatabaseBuilder.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::map<std::string, std::string>>;

// Owns one SQLite connection from constructor to destructor. Results come back as text keyed by
// column name, so the tests compare strings whatever type a column was declared with.
class Db {
public:
    // Without SQLITE_OPEN_CREATE a missing file fails to open instead of becoming a new empty
    // database. SQLite usually hands out a handle even when opening fails, so it is closed here
    // and set to null, which makes open() false and the destructor's close a no-op.
    explicit Db(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Db() { sqlite3_close(db_); }
    bool open() const { return db_ != nullptr; }
    // Runs a whole string of statements separated by semicolons and stops at the first error. An
    // UPDATE that matches no row still counts as success, so tests must read the value back to see
    // its effect.
    bool exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // A statement that cannot be prepared gives the same empty result as one that finds nothing,
    // so check the row count before indexing.
    Rows query(const std::string& sql) {
        Rows rows;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::map<std::string, std::string> row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // SQL NULL arrives as a null pointer and is stored as "", so the tests cannot tell
                // NULL from empty text. Numbers are converted to their decimal text.
                const auto* text = sqlite3_column_text(stmt, i);
                // An expression needs an alias to have a dependable key: "count(*) AS n" is read
                // back as "n".
                row[sqlite3_column_name(stmt, i)] = text ? reinterpret_cast<const char*>(text) : "";
            }
            rows.push_back(row);
        }
        // sqlite3_close refuses to close a connection that still has open statements, so each
        // prepared statement must be finalized before the result is returned.
        sqlite3_finalize(stmt);
        return rows;
    }
    // table_info yields one row per column and none for an unknown table, so a missing table shows
    // up as all of its wanted columns missing.
    std::set<std::string> columns(const std::string& table) {
        std::set<std::string> names;
        for (const auto& row : query("PRAGMA table_info(" + table + ")")) names.insert(row.at("name"));
        return names;
    }

private:
    sqlite3* db_ = nullptr;
};

// A minimum, not an exact schema: the test looks for each column named here, and additional
// columns in the file pass unnoticed.
const std::map<std::string, std::set<std::string>> kWorkingTables = {
    {"susstaff",
     {"id", "banner", "paybanner", "sort", "nightmodel", "fontmodel", "screenmodel", "kinsoku", "importfolder"}},
    {"susbook",
     {"bookID", "name", "author", "size", "profile", "category", "storename", "storesprite", "storelink", "storetime",
      "storefinish", "property", "bookname", "booksprite", "booktime", "bookfinish", "bookdelete", "directoryfinish"}},
    {"susrecord",
     {"bookID", "name", "readsection", "readchapter", "readpage", "readtime", "recordtime", "paragraph", "couple",
      "read", "sectionID", "charoffset"}},
    {"susback",
     {"ID", "name", "icons", "iconsed", "bookback", "fontR", "fontG", "fontB", "daymodel", "backmodel", "backID"}},
    {"sustypeface",
     {"ID", "name", "path", "type", "sprite", "size", "typelink", "typeface", "downfinish", "typefinish", "typemodel"}},
    {"susformat",
     {"ID", "icons", "formatmodel", "upside", "downside", "leftside", "rightside", "vertical", "paragraph", "indent"}},
    {"susflip", {"ID", "name", "sprite", "flipmodel"}},
    {"suscategory", {"ID", "categoryID", "icon", "sprite", "type", "time", "pagenum"}},
    {"susdefault",
     {"defaultID", "name", "author", "size", "profile", "category", "storename", "storesprite", "storelink", "bookname",
      "booklink", "booktime", "bookfinish"}}};

// The seed file needs just these three tables, and fewer columns in two of them: state such as
// downfinish, typefinish, typemodel and bookfinish is required in the working database alone.
const std::map<std::string, std::set<std::string>> kSeedTables = {
    {"sustypeface", {"ID", "name", "path", "type", "sprite", "size", "typelink", "typeface"}},
    {"susdefault",
     {"defaultID", "name", "author", "size", "profile", "category", "storename", "storesprite", "storelink", "bookname",
      "booklink"}},
    {"susback",
     {"ID", "name", "icons", "iconsed", "bookback", "fontR", "fontG", "fontB", "daymodel", "backmodel", "backID"}}};

// Gives the configured store address exactly one added slash if it has none at the end, so
// relative paths can be appended directly. An empty setting stays empty, and back() is not called
// on it.
std::string storeUrl() {
    std::string url = FOLIVRA_TEST_STORE_URL;
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

// A private copy of a shipped database, removed with the fixture.
class ShippedCopy : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts from an unmodified copy
    // and its inserts cannot affect the others or the shipped file.
    void SetUp() override { fs::copy_file(assetDir() + "/FolivraOne.db", dir_ / "FolivraOne.db"); }
    std::string working() const { return (dir_ / "FolivraOne.db").string(); }
    support::TempDir folder_{"assets"};
    // Must stay below folder_: members are initialised in declaration order, and this one is taken
    // from folder_.path().
    const fs::path& dir_ = folder_.path();
};

TEST(ShippedDatabases, HaveEveryTableAndColumn) {
    for (const auto& [file, tables] :
         {std::pair{"FolivraOne.db", &kWorkingTables}, std::pair{"FolivraBook.db", &kSeedTables}}) {
        Db db(assetDir() + "/" + file);
        // A file that does not open ends the test at once, while missing columns are EXPECT
        // failures, so a single run lists all of them.
        ASSERT_TRUE(db.open()) << file;
        for (const auto& [table, wanted] : *tables) {
            const auto have = db.columns(table);
            for (const auto& column : wanted) EXPECT_TRUE(have.count(column)) << file << ": " << table << "." << column;
        }
    }
}

TEST(ShippedDatabases, WorkingDatabaseHoldsTheInitialSettingsFlipsAndFormats) {
    Db db(assetDir() + "/FolivraOne.db");
    ASSERT_TRUE(db.open());
    const Rows staff = db.query("SELECT * FROM susstaff");
    ASSERT_EQ(staff.size(), 1u);
    // Compared as numbers, so "1" and "1.0" both pass whichever numeric type the column has.
    // importfolder has no expected value here.
    const std::map<std::string, double> wanted = {
        {"id", 1},         {"banner", 1},    {"paybanner", 0},     {"sort", 1},
        {"nightmodel", 0}, {"fontmodel", 0}, {"screenmodel", 200}, {"kinsoku", 1}};
    for (const auto& [column, value] : wanted) EXPECT_DOUBLE_EQ(std::stod(staff[0].at(column)), value) << column;

    const Rows flips = db.query("SELECT ID, flipmodel, sprite FROM susflip ORDER BY ID");
    ASSERT_EQ(flips.size(), 4u);
    // IDs run from 1 to 4 without gaps, and just the first flip is selected: i = 0 expects ID "1"
    // with flipmodel "1", i = 1 expects ID "2" with "0".
    for (size_t i = 0; i < flips.size(); ++i) {
        EXPECT_EQ(flips[i].at("ID"), std::to_string(i + 1));
        EXPECT_EQ(flips[i].at("flipmodel"), i == 0 ? "1" : "0");
        EXPECT_FALSE(flips[i].at("sprite").empty());
    }

    const Rows formats = db.query("SELECT * FROM susformat ORDER BY ID");
    ASSERT_EQ(formats.size(), 4u);
    int chosen = 0, withoutIndent = 0;
    for (const auto& row : formats) {
        // Each comparison adds 0 or 1, so after the loop the totals show that exactly one format
        // is selected and exactly one has no indent.
        chosen += row.at("formatmodel") == "1";
        withoutIndent += row.at("indent") == "0";
        for (const char* margin : {"upside", "downside", "leftside", "rightside"}) {
            // Both limits are allowed. std::stod throws on empty text, so a NULL margin fails the
            // test rather than passing as zero.
            const double v = std::stod(row.at(margin));
            EXPECT_GE(v, 0.2) << margin;
            EXPECT_LE(v, 2.0) << margin;
        }
        const double vertical = std::stod(row.at("vertical"));
        EXPECT_GE(vertical, 1.1);
        EXPECT_LE(vertical, 2.0);
        EXPECT_GE(std::stod(row.at("paragraph")), 0.0);
    }
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(withoutIndent, 1);
    // The count above proves that a single format is selected; this pins it to ID 2.
    EXPECT_EQ(db.query("SELECT ID FROM susformat WHERE formatmodel = 1")[0].at("ID"), "2");
}

TEST(ShippedDatabases, BothDatabasesHoldBackgroundsTypefacesAndDefaultBooks) {
    for (const char* file : {"FolivraOne.db", "FolivraBook.db"}) {
        SCOPED_TRACE(file);
        Db db(assetDir() + "/" + file);
        ASSERT_TRUE(db.open());
        const Rows backs = db.query("SELECT ID, daymodel, backmodel FROM susback ORDER BY ID");
        ASSERT_EQ(backs.size(), 7u);
        for (const auto& row : backs) {
            const int id = std::stoi(row.at("ID"));
            // IDs 4 to 6 carry daymodel 1 and the other four carry 0. The backmodel check that
            // follows selects IDs 1 and 4, which is one background in each of the two groups.
            EXPECT_EQ(row.at("daymodel"), (id >= 4 && id <= 6) ? "1" : "0") << id;
            EXPECT_EQ(row.at("backmodel"), (id == 1 || id == 4) ? "1" : "0") << id;
        }
        // The text colour stands out from its page: night pages get light text, day pages dark.
        for (const auto& row : db.query("SELECT daymodel, fontR + fontG + fontB AS sum FROM susback")) {
            // SQLite adds the three channels as numbers. A NULL channel makes the sum NULL, which
            // query() returns as "" and std::stod rejects with an exception.
            const double sum = std::stod(row.at("sum"));
            // daymodel 1 marks the night pages. The limits are channel averages of 110 and 90, so
            // sums of 330 and 270: a mid grey of 100, 100, 100 adds up to 300 and fails on either
            // kind of page.
            if (row.at("daymodel") == "1") EXPECT_GT(sum, 3 * 110.0);
            else EXPECT_LT(sum, 3 * 90.0);
        }

        const Rows types = db.query("SELECT * FROM sustypeface ORDER BY ID");
        ASSERT_EQ(types.size(), 4u);
        EXPECT_EQ(types[0].at("path"), "hksjt.ttf");
        EXPECT_EQ(types[0].at("typeface"), "typeface.zip");
        // The first typeface has no download link, unlike the three after it.
        EXPECT_EQ(types[0].at("typelink"), "");
        const std::vector<std::pair<std::string, std::string>> downloads = {
            {"uming.ttc", "uming.zip"}, {"ukai.ttc", "ukai.zip"}, {"wqy-zenhei.ttc", "zenhei.zip"}};
        for (size_t i = 0; i < downloads.size(); ++i) {
            // Row 0 is the typeface without a link, so downloads[0] belongs to types[1], and so on
            // up to types[3].
            const auto& row = types[i + 1];
            EXPECT_EQ(row.at("path"), downloads[i].first);
            EXPECT_EQ(row.at("typeface"), downloads[i].second);
            EXPECT_EQ(row.at("typelink"), storeUrl() + "shucheng/typeface/" + downloads[i].second);
            // The size of the package the store serves, not the recipe's estimate.
            const fs::path package = fs::path(FOLIVRA_CATALOG_DIR) / "shucheng/typeface" / downloads[i].second;
            // The expected text is computed from the package on disk, so replacing a package with
            // one of a different size fails here until the size in both databases matches again. A
            // missing package makes file_size throw.
            EXPECT_EQ(row.at("size"), assetgen::sizeText(fs::file_size(package))) << package;
        }
        for (const auto& row : types) {
            EXPECT_FALSE(row.at("sprite").empty());
            EXPECT_NE(row.at("size").find('B'), std::string::npos) << row.at("size");
        }

        const Rows books = db.query("SELECT * FROM susdefault ORDER BY defaultID");
        ASSERT_EQ(books.size(), 3u);
        // Columns in order: defaultID, name, author, storename, bookname, booklink. The storename
        // is the name and author joined by a hyphen, and the booklink is the bookname below
        // books/.
        const std::vector<std::vector<std::string>> wanted = {
            {"1", "论语", "孔子", "论语-孔子", "lunyu.zip", "books/lunyu.zip"},
            {"2", "大学", "曾子", "大学-曾子", "daxue.zip", "books/daxue.zip"},
            {"3", "中庸", "子思", "中庸-子思", "zhongyong.zip", "books/zhongyong.zip"}};
        for (size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_EQ(books[i].at("defaultID"), wanted[i][0]);
            EXPECT_EQ(books[i].at("name"), wanted[i][1]);
            EXPECT_EQ(books[i].at("author"), wanted[i][2]);
            EXPECT_EQ(books[i].at("storename"), wanted[i][3]);
            EXPECT_EQ(books[i].at("bookname"), wanted[i][4]);
            EXPECT_EQ(books[i].at("booklink"), wanted[i][5]);
            EXPECT_EQ(books[i].at("category"), "四书五经");
            EXPECT_FALSE(books[i].at("profile").empty());
        }
    }
    Db working(assetDir() + "/FolivraOne.db");
    // Checked in the working database alone, because the seed table is not required to have these
    // three columns.
    const Rows flags = working.query("SELECT ID, downfinish, typefinish, typemodel FROM sustypeface ORDER BY ID");
    ASSERT_EQ(flags.size(), 4u);
    for (const auto& row : flags) {
        // Typeface 1, the one without a download link, starts out with all three flags set; the
        // downloadable ones start with none.
        const std::string on = row.at("ID") == "1" ? "1" : "0";
        EXPECT_EQ(row.at("downfinish"), on);
        EXPECT_EQ(row.at("typefinish"), on);
        EXPECT_EQ(row.at("typemodel"), on);
    }
    // A NULL bookfinish would not satisfy "= 0", so a count of 3 also shows that the column is
    // filled in for each default book.
    EXPECT_EQ(working.query("SELECT count(*) AS n FROM susdefault WHERE bookfinish = 0")[0].at("n"), "3");
}

TEST(ShippedDatabases, CategoriesMatchTheStoreCatalogue) {
    Db db(assetDir() + "/FolivraOne.db");
    ASSERT_TRUE(db.open());
    const Rows rows = db.query("SELECT * FROM suscategory ORDER BY ID");
    // Three lists followed by eight classified categories. The fixed offsets used below depend on
    // this total and on the order by ID.
    ASSERT_EQ(rows.size(), 11u);
    const std::vector<std::string> lists = {"recommend", "popular", "search"};
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(rows[i].at("categoryID"), lists[i]);
        EXPECT_EQ(rows[i].at("icon"), "");
        EXPECT_NE(rows[i].at("type"), "classified");
    }
    const std::vector<std::pair<std::string, std::string>> classified = {
        {"sishu", "四书五经"}, {"tangshi", "唐诗"},    {"songci", "宋词"}, {"mengxue", "蒙学"},
        {"guwen", "古文"},     {"shichu", "诗经楚辞"}, {"yuanqu", "元曲"}, {"huajian", "五代词"}};
    for (size_t i = 0; i < classified.size(); ++i) {
        // Classified rows start after the three lists: i = 0 is rows[3] with ID 4 and
        // class_001.png, i = 7 is rows[10] with ID 11 and class_008.png.
        const auto& row = rows[i + 3];
        EXPECT_EQ(row.at("ID"), std::to_string(i + 4));
        EXPECT_EQ(row.at("categoryID"), classified[i].first);
        EXPECT_EQ(row.at("sprite"), classified[i].second);
        EXPECT_EQ(row.at("icon"), "class_00" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(row.at("type"), "classified");
    }
    for (const auto& row : rows) {
        EXPECT_EQ(row.at("time"), "");
        EXPECT_EQ(row.at("pagenum"), "0");
    }
}

TEST_F(ShippedCopy, SecondBookWithTheSameKeyIsRefused) {
    Db db(working());
    const std::string insert = "INSERT INTO susbook (bookID, name, property) VALUES ('2026122291530', 'x', 1)";
    EXPECT_TRUE(db.exec(insert));
    // The identical statement has just succeeded, so what makes it fail now is the repeated
    // bookID. The final count of 1 also shows that the table was shipped empty.
    EXPECT_FALSE(db.exec(insert));
    EXPECT_EQ(db.query("SELECT count(*) AS n FROM susbook")[0].at("n"), "1");
}

TEST_F(ShippedCopy, LastReadingOrderCompares9And10OClockAsNumbers) {
    Db db(working());
    // Written as quoted text, as the storage statements do: 9:15:30 and 10:05:00.
    ASSERT_TRUE(
        db.exec("INSERT INTO susrecord (bookID, name, readtime, recordtime) VALUES "
                "('a', 'A', '2026122291530', '2026122291530'), "
                "('b', 'B', '20261222100500', '20261222100500')"));
    // The hour has no leading zero, so 9:15:30 gives 13 digits and 10:05:00 gives 14. As text the
    // first would sort higher, since after the shared "20261222" comes '9' against '1'. As numbers
    // the 14-digit value is larger, which puts b first.
    const Rows rows = db.query(
        "SELECT bookID, readtime FROM susrecord "
        "ORDER BY readtime DESC, recordtime DESC");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("bookID"), "b");
    // This also rules out a REAL column, which would sort correctly but read back with ".0" at the
    // end.
    EXPECT_EQ(rows[1].at("readtime"), "2026122291530");   // read back as the same text
}

// The INSERT never sets sectionID, yet the updates filter on it, so the table itself has to keep
// it equal to readsection, both when a row is inserted and when readsection changes.
TEST_F(ShippedCopy, RecordSectionFollowsTheSectionBeingRead) {
    Db db(working());
    ASSERT_TRUE(
        db.exec("INSERT INTO susrecord (bookID, name, readsection, readchapter, readpage, "
                "readtime, recordtime, paragraph, couple, read) VALUES "
                "('7', 'T', 1, 1, 0, '1', '1', 0, 0, 0)"));
    // The page count of a layout of section 1 reaches the record ...
    ASSERT_TRUE(db.exec("UPDATE susrecord SET readpage = 12 WHERE bookID = '7' AND sectionID = 1"));
    EXPECT_EQ(db.query("SELECT readpage FROM susrecord")[0].at("readpage"), "12");
    // ... and after turning to section 3 the layout of section 3 does, section 4's does not.
    ASSERT_TRUE(db.exec("UPDATE susrecord SET readsection = 3, readchapter = 1 WHERE bookID = '7'"));
    // Matches no row, because sectionID is 3 by now. The statement still succeeds, so the proof is
    // that readpage remains 12.
    ASSERT_TRUE(db.exec("UPDATE susrecord SET readpage = 20 WHERE bookID = '7' AND sectionID = 4"));
    EXPECT_EQ(db.query("SELECT readpage FROM susrecord")[0].at("readpage"), "12");
    ASSERT_TRUE(db.exec("UPDATE susrecord SET readpage = 9 WHERE bookID = '7' AND sectionID = 3"));
    EXPECT_EQ(db.query("SELECT readpage, sectionID FROM susrecord")[0].at("readpage"), "9");
}

// An AUTOINCREMENT table remembers its highest ID in sqlite_sequence, and deleting the rows alone
// would leave numbering to continue from there. Removing the table's entry as well lets the next
// insert start at 1.
TEST_F(ShippedCopy, BackgroundCounterStartsAgainAfterDeleteAndReset) {
    Db db(working());
    ASSERT_TRUE(
        db.exec("BEGIN EXCLUSIVE; DELETE FROM susback; "
                "DELETE FROM sqlite_sequence WHERE name = 'susback'; COMMIT"));
    ASSERT_TRUE(db.exec("INSERT INTO susback (name, daymodel, backmodel, backID) VALUES ('n', 0, 1, 1)"));
    EXPECT_EQ(db.query("SELECT ID FROM susback")[0].at("ID"), "1");
    // Typeface rows inserted at run time get the next free ID.
    ASSERT_TRUE(db.exec("INSERT INTO sustypeface (name, path) VALUES ('new', 'new.ttf')"));
    // Four typefaces are shipped, so the first one added gets ID 5.
    EXPECT_EQ(db.query("SELECT ID, downfinish FROM sustypeface WHERE name = 'new'")[0].at("ID"), "5");
}

}   // namespace
