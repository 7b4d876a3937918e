// The shared access pattern: values stay values, NULL reads as "", failed batches leave no
// trace, single values report the last matching row, and a removed book answers no rows and is
// not created again, and the kept connections follow what happens to their files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "storage/SQLAccess.h"
#include "storage/SQLBack.h"
#include "storage/SQLBook.h"
#include "storage/SQLCategory.h"
#include "storage/SQLChapter.h"
#include "storage/SQLFlip.h"
#include "storage/SQLFormat.h"
#include "storage/SQLRecord.h"
#include "storage/SQLStaff.h"
#include "storage/SQLStore.h"
#include "storage/SQLType.h"
#include "tests/storage/TestHome.h"

using testhome::Home;

namespace {
std::string field(const e2d::Variant& row, const char* key) { return row.asMap().at(key).asString(); }

bool insertBook(const std::string& bookID, const std::string& name, const std::string& storename = "s") {
    return SQLBook::insert_book_model(bookID, name, "author", "1KB", "profile", "cat", storename, "", "", "t", true,
                                      bookID + ".zip", "", "t");
}
}   // namespace

TEST(Access, QuotesInValuesRoundTrip) {
    Home home;
    const std::vector<std::string> values = {"O'Brien", "it''s", "'; DROP TABLE susbook; --", "\"双\"引号", "a'b\"c"};
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string& value = values[i];
        SCOPED_TRACE(value);
        std::string bookID = "b" + std::to_string(i);
        // A title.
        ASSERT_TRUE(insertBook(bookID, value, value));
        std::string name;
        ASSERT_TRUE(SQLBook::get_book_name(bookID, name));
        EXPECT_EQ(name, value);
        std::string foundID;
        bool finished = true;
        ASSERT_TRUE(SQLBook::check_book_storename(value, foundID, finished));
        EXPECT_EQ(foundID, bookID);
        EXPECT_FALSE(finished);
        // A search key.
        ASSERT_TRUE(SQLStore::create_store_table("search"));
        ASSERT_TRUE(SQLCategory::update_category_store("20140307", "search", value));
        std::string icon;
        ASSERT_TRUE(SQLCategory::get_category_search("search", icon));
        EXPECT_EQ(icon, value);
        // Server values, in a list whose name itself needs quoting.
        const std::string list = "l" + value;
        ASSERT_TRUE(SQLStore::create_store_table(list));
        ASSERT_TRUE(SQLStore::check_store_table(list));
        ASSERT_TRUE(SQLStore::insert_store_model(value, value, "2KB", value, "http://h/", value, "bookcover/", list,
                                                 "20140307"));
        e2d::VariantList rows;
        ASSERT_TRUE(SQLStore::get_store_model(list, rows));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(field(rows[0], "name"), value);
        EXPECT_EQ(field(rows[0], "storename"), value + "-" + value);
        EXPECT_EQ(field(rows[0], "storesprite"), "http://h/" + value);
        EXPECT_EQ(field(rows[0], "booksprite"), "bookcover/" + value + "-" + value + ".png");
        EXPECT_EQ(field(rows[0], "category"), list);
    }
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susbook"), std::to_string(values.size()));
}

TEST(Access, NullColumnReadsAsEmptyString) {
    Home home;
    ASSERT_TRUE(testhome::clearTables(home.working(), {"susflip"}));
    ASSERT_TRUE(testhome::exec(home.working(), "INSERT INTO susflip VALUES (1, NULL, 'flip_001.png', 1)"));
    e2d::VariantList modes;
    ASSERT_TRUE(SQLFlip::get_flip_vector(modes));
    ASSERT_EQ(modes.size(), 1u);
    const e2d::VariantMap& row = modes[0].asMap();
    ASSERT_EQ(row.count("name"), 1u);
    EXPECT_EQ(row.at("name").getType(), e2d::Variant::Type::String);
    EXPECT_EQ(row.at("name").asString(), "");
    EXPECT_EQ(row.at("sprite").asString(), "flip_001.png");
    EXPECT_EQ(row.size(), 4u);
}

TEST(Access, BatchWhoseSecondStatementFailsLeavesNothing) {
    Home home;
    ASSERT_TRUE(testhome::clearTables(home.working(), {"susflip"}));
    // Direct: the first insert is undone.
    EXPECT_FALSE(SQLAccess::batch(home.working(), {{"INSERT INTO susflip VALUES (7, 'x', 'y', 0)", {}},
                                                   {"INSERT INTO nosuchtable VALUES (1)", {}}}));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susflip"), "0");

    // Through a class: choosing a background writes nightmodel first; without the background
    // table the second statement fails and nightmodel stays day.
    ASSERT_TRUE(testhome::exec(home.working(), "DROP TABLE susback"));
    EXPECT_FALSE(SQLBack::update_back_backModel(3, true));
    EXPECT_FALSE(SQLStaff::get_staff_backModel());

    // Deleting a book whose record table is gone keeps the shelf row.
    ASSERT_TRUE(insertBook("42", "Book"));
    ASSERT_TRUE(testhome::exec(home.working(), "DROP TABLE susrecord"));
    EXPECT_FALSE(SQLBook::del_book_bookself("42"));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susbook WHERE bookID = '42'"), "1");

    // The database is not left locked by the rolled-back batch.
    EXPECT_TRUE(SQLStaff::update_staff_nightModel(true));
    EXPECT_TRUE(SQLStaff::get_staff_backModel());
}

TEST(Access, SingleValueReportsTheHighestOfTwoChosenRows) {
    Home home;
    ASSERT_TRUE(testhome::clearTables(home.working(), {"sustypeface", "susflip", "susformat"}));
    ASSERT_TRUE(testhome::exec(home.working(), R"SQL(
        INSERT INTO sustypeface (ID, name, path, typemodel) VALUES (1, 'a', 'a.ttf', 1), (2, 'b', 'b.ttf', 0),
                                                                  (3, 'c', 'c.ttf', 1);
        INSERT INTO susflip VALUES (2, 'f2', '', 1), (5, 'f5', '', 1), (4, 'f4', '', 0);
        INSERT INTO susformat (ID, icons, formatmodel, upside) VALUES (1, '', 1, 1.5), (6, '', 1, 2.5);
    )SQL"));
    struct Case {
        const char* what;
        std::function<bool(int&)> read;
        int expected;
    };
    const std::vector<Case> cases = {
        {"typeface", SQLType::get_type_typeModel, 3},
        {"flip", SQLFlip::get_flip_model, 5},
        {"format", SQLFormat::get_format_formatModel, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int id = -7;
        ASSERT_TRUE(c.read(id));
        EXPECT_EQ(id, c.expected);
    }
    std::string path;
    ASSERT_TRUE(SQLType::get_type_path(path));
    EXPECT_EQ(path, "c.ttf");
    e2d::VariantMap format = {{"stale", e2d::Variant("x")}};
    ASSERT_TRUE(SQLFormat::get_format_model(format));
    EXPECT_EQ(format.count("stale"), 0u);
    EXPECT_EQ(format.at("ID").asInt(), 6);
    EXPECT_FLOAT_EQ(format.at("upside").asFloat(), 2.5f);

    // No chosen row: false, output unchanged.
    ASSERT_TRUE(testhome::exec(home.working(), "UPDATE sustypeface SET typemodel = 0"));
    int id = -7;
    EXPECT_FALSE(SQLType::get_type_typeModel(id));
    EXPECT_EQ(id, -7);
}

TEST(Access, RemovedBookDirectoryAnswersNoRows) {
    Home home;
    ASSERT_TRUE(SQLChapter::create_section_table("42"));
    ASSERT_TRUE(SQLChapter::insert_directory_model("42", 1, "第一章", "/text/001.txt"));
    e2d::VariantList sections;
    ASSERT_TRUE(SQLChapter::get_directory_model("42", sections));
    ASSERT_EQ(sections.size(), 1u);

    SQLProtocol::FileUtils_RemoveOfDirectory("42");
    ASSERT_FALSE(std::filesystem::exists(home.package + "42"));
    e2d::VariantList again = {e2d::Variant("kept")};
    EXPECT_FALSE(SQLChapter::get_directory_model("42", again));
    EXPECT_EQ(again.size(), 1u);   // a failed query leaves the list as it was
    std::string path = "unchanged";
    EXPECT_FALSE(SQLChapter::get_directory_path("42", 1, path));
    EXPECT_EQ(path, "unchanged");
    int count = -1;
    EXPECT_FALSE(SQLChapter::get_directory_size("42", count));
    EXPECT_EQ(count, -1);
    // Nor did anything bring the removed book back: no directory, no database file.
    EXPECT_FALSE(SQLChapter::insert_directory_model("42", 2, "第二章", "/text/002.txt"));
    EXPECT_FALSE(std::filesystem::exists(home.package + "42"));
}

TEST(Access, MissingDatabaseAnswersFalseWithoutThrowing) {
    Home home(false);   // no package directory, no databases
    int sort = 9;
    EXPECT_FALSE(SQLStaff::get_staff_sort(sort));
    EXPECT_EQ(sort, 9);
    e2d::VariantList shelf;
    EXPECT_FALSE(SQLBook::get_book_rectord(1, shelf));
    EXPECT_FALSE(SQLRecord::update_record_read("1", "t"));
    EXPECT_TRUE(SQLBook::check_book_bookdelete());   // nothing installed counts as all marked
}

TEST(Access, IdentifierQuoting) {
    EXPECT_EQ(SQLAccess::quoteIdentifier("susstore_recommend"), "\"susstore_recommend\"");
    EXPECT_EQ(SQLAccess::quoteIdentifier("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(SQLAccess::quoteIdentifier(""), "\"\"");
}

namespace {
// Runs `work` in a forked child; its exit status (255 when it died).
int inChild(const std::function<int()>& work) {
    pid_t pid = fork();
    // The child leaves without exit handlers: the connections it inherited belong to the
    // parent (closing them here would be wrong, and the leak checker would count them).
    if (pid == 0) _exit(work());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}
}   // namespace

TEST(Access, KeptConnectionsStayTrueToTheFiles) {
    Home home;
    ASSERT_TRUE(SQLStaff::update_staff_nightModel(true));
    EXPECT_EQ(testhome::scalar(home.working(), "PRAGMA journal_mode"), "wal");

    // Another process reads what was committed while the connection stays open.
    EXPECT_EQ(
        inChild([&] { return testhome::scalar(home.working(), "SELECT nightmodel FROM susstaff") == "1" ? 0 : 1; }), 0);

    // A child process writes through its own connection; the parent's goes on working and
    // sees the child's change.
    EXPECT_EQ(inChild([] { return SQLStaff::update_staff_nightModel(false) ? 0 : 1; }), 0);
    EXPECT_FALSE(SQLStaff::get_staff_backModel());
    EXPECT_TRUE(SQLStaff::update_staff_nightModel(true));
    EXPECT_TRUE(SQLStaff::get_staff_backModel());
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT nightmodel FROM susstaff"), "1") << "seen from outside";
    EXPECT_EQ(testhome::scalar(home.working(), "PRAGMA integrity_check"), "ok");

    // A database file replaced behind the connection's back is read afresh.
    const std::string replacement = home.package + "replacement.db";
    ASSERT_TRUE(support::makeWorkingDb(replacement));
    ASSERT_TRUE(testhome::exec(replacement, "UPDATE susstaff SET sort = 2"));
    std::filesystem::rename(replacement, home.working());
    int sort = 0;
    ASSERT_TRUE(SQLStaff::get_staff_sort(sort));
    EXPECT_EQ(sort, 2);
}
