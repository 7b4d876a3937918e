// Settings and appearance tables: the font step, backgrounds per mode, typeface states, and
// the seed rows copied into the working database together.
#include <gtest/gtest.h>

#include "storage/SQLBack.h"
#include "storage/SQLDefault.h"
#include "storage/SQLFlip.h"
#include "storage/SQLFormat.h"
#include "storage/SQLRecord.h"
#include "storage/SQLStaff.h"
#include "storage/SQLType.h"
#include "storage/SQLUpgrade.h"
#include "tests/storage/TestHome.h"

using testhome::Home;

// The steps build on each other from a start of 0: two down give -1 and -2, three up give -1, 0
// and 1. Going below zero is accepted, so readers of the value must cope with negative steps.
TEST(Settings, FontStepHasNoBounds) {
    Home home;
    struct Step {
        bool plus;
        float expected;
    };
    const std::vector<Step> steps = {{false, -1}, {false, -2}, {true, -1}, {true, 0}, {true, 1}};
    for (const Step& step : steps) {
        ASSERT_TRUE(step.plus ? SQLStaff::update_staff_fontmodelPlus() : SQLStaff::update_staff_fontmodelSub());
        // 99 is a value no step produces, so a getter that returned true without writing its
        // output would be noticed.
        float value = 99;
        ASSERT_TRUE(SQLStaff::get_staff_fontmodel(value));
        EXPECT_FLOAT_EQ(value, step.expected);
    }
}

TEST(Settings, FlagsAndBrightness) {
    Home home;
    EXPECT_TRUE(SQLStaff::get_staff_banner());
    EXPECT_FALSE(SQLStaff::get_staff_payBanner());
    int sort = 0;
    ASSERT_TRUE(SQLStaff::get_staff_sort(sort));
    EXPECT_EQ(sort, 1);
    // The nearest float to this number is about 123.456787, which is why the stored text below
    // ends in 787 and not 789. A statement built with six significant digits would store 123.457
    // and fail both checks.
    ASSERT_TRUE(SQLStaff::update_staff_screenmodel(123.4567891f));
    float brightness = 0;
    ASSERT_TRUE(SQLStaff::get_staff_screenmodel(brightness));
    EXPECT_NEAR(brightness, 123.456789f, 1e-4);
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT printf('%.6f', screenmodel) FROM susstaff"), "123.456787");
}

// A working database of an earlier version has neither the punctuation rule's setting, the
// import's last folder, the characters shown nor the place as a character: the upgrade adds
// them (the rule on, no folder, the characters as written, the character not known) and keeps
// every value; a second upgrade changes nothing.
TEST(Settings, EarlierWorkingDatabaseGainsTheNewColumns) {
    Home home;
    // Dropping the four columns turns the current tables into the earlier layout, so the
    // statements below meet a table that really lacks them.
    ASSERT_TRUE(testhome::exec(home.working(),
                               "ALTER TABLE susstaff DROP COLUMN kinsoku;"
                               "ALTER TABLE susstaff DROP COLUMN importfolder;"
                               "ALTER TABLE susstaff DROP COLUMN scriptmodel;"
                               "ALTER TABLE susrecord DROP COLUMN charoffset"));
    // The row is written by hand because the place needs an existing record, and its couple of 6
    // differs from the 7 saved later, which shows that the update took effect.
    ASSERT_TRUE(testhome::exec(home.working(),
                               "INSERT INTO susrecord (bookID, name, readsection, readchapter, "
                               "paragraph, couple) VALUES ('1', 'n', 3, 4, 5, 6)"));
    bool on = false;
    // A getter whose column is missing returns false and leaves the output alone, so a caller can
    // set its default first and ignore the failure.
    EXPECT_FALSE(SQLStaff::get_staff_kinsoku(on)) << "no column yet";
    std::string folder = "unchanged";
    EXPECT_FALSE(SQLStaff::get_staff_importfolder(folder));
    EXPECT_EQ(folder, "unchanged");
    int script = 7;
    EXPECT_FALSE(SQLStaff::get_staff_scriptmodel(script));
    EXPECT_EQ(script, 7) << "unchanged when unreadable";
    // Before the upgrade a place can still be saved and read, without its character.
    ASSERT_TRUE(SQLRecord::update_record_model("1", 3, 4, 5, 7, 120));
    int s = 0, c = 0, p = 0, l = 0, offset = 0;
    ASSERT_TRUE(SQLRecord::get_record_model("1", s, c, p, l, offset));
    EXPECT_EQ((std::vector<int>{s, c, p, l, offset}), (std::vector<int>{3, 4, 5, 7, -1}));

    // The second round runs on tables that already have the columns. It must return true and must
    // not put defaults over stored values; couple is 7 in both rounds, the value saved before the
    // upgrade.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(SQLUpgrade::upgrade_working_database()) << round;
        EXPECT_EQ(testhome::query(home.working(),
                                  "SELECT fontmodel, screenmodel, kinsoku, importfolder, scriptmodel FROM susstaff"),
                  (testhome::Rows{{"0.0", "200.0", "1", "", "0"}}));
        EXPECT_EQ(testhome::query(home.working(), "SELECT paragraph, couple, charoffset FROM susrecord"),
                  (testhome::Rows{{"5", "7", "-1"}}));
    }
    ASSERT_TRUE(SQLStaff::get_staff_kinsoku(on));
    EXPECT_TRUE(on);
    // The rule starts as on, so it is switched off here: a getter that merely returned the default
    // would pass the check before but not the one after.
    ASSERT_TRUE(SQLStaff::update_staff_kinsoku(false));
    ASSERT_TRUE(SQLStaff::get_staff_kinsoku(on));
    EXPECT_FALSE(on);
    // A folder is kept byte for byte, also a name that is not UTF-8.
    for (const std::string& path :
         {std::string("/home/读者/小说"), std::string("/tmp/\xC9\xBD\xB3\xC7"), std::string()}) {
        // The last path is empty, which has to replace the one before it, so a chosen folder can
        // be cleared again.
        ASSERT_TRUE(SQLStaff::update_staff_importfolder(path));
        ASSERT_TRUE(SQLStaff::get_staff_importfolder(folder));
        EXPECT_EQ(folder, path);
    }
    ASSERT_TRUE(SQLStaff::update_staff_scriptmodel(2));
    ASSERT_TRUE(SQLStaff::get_staff_scriptmodel(script));
    EXPECT_EQ(script, 2);
    // The same call as before the upgrade now keeps its character, since the column exists.
    ASSERT_TRUE(SQLRecord::update_record_model("1", 3, 4, 5, 7, 120));
    ASSERT_TRUE(SQLRecord::get_record_model("1", s, c, p, l, offset));
    EXPECT_EQ(offset, 120);
    // Without the last argument the save writes -1 over the stored 120. Keeping 120 would tie a
    // character of the old place to the new one.
    ASSERT_TRUE(SQLRecord::update_record_model("1", 2, 1, 0, 0));
    ASSERT_TRUE(SQLRecord::get_record_model("1", s, c, p, l, offset));
    EXPECT_EQ(offset, -1) << "a place saved without its character";
    // s still holds the 2 read just above, so a caller's values survive a lookup that finds no
    // record.
    EXPECT_FALSE(SQLRecord::get_record_model("nobook", s, c, p, l, offset));
    EXPECT_EQ(s, 2) << "outputs unchanged when there is no record";
}

// In these rows daymodel 1 marks a night background and backmodel 1 the chosen one, so each mode
// has its own choice. The mode in use is kept apart from them, in the settings row.
TEST(Settings, NightBackgroundChosenInDayMode) {
    Home home;
    ASSERT_TRUE(testhome::clearTables(home.working(), {"susback"}));
    // Two day backgrounds (IDs 1, 2; 1 chosen) and two night ones (IDs 3, 4; 3 chosen).
    ASSERT_TRUE(testhome::exec(home.working(), R"SQL(
        INSERT INTO susback VALUES (1, 'day1', 'i1', 'i1s', 'b1', 10, 20, 30, 0, 1, 1);
        INSERT INTO susback VALUES (2, 'day2', 'i2', 'i2s', 'b2', 11, 21, 31, 0, 0, 2);
        INSERT INTO susback VALUES (3, 'night1', 'i3', 'i3s', 'b3', 200, 201, 202, 1, 1, 3);
        INSERT INTO susback VALUES (4, 'night2', 'i4', 'i4s', 'b4', 210, 211, 212, 1, 0, 4);
    )SQL"));
    float r = 0, g = 0, b = 0;
    // The settings start in day mode, so the colours come from row 1 and not from row 3, although
    // both are chosen.
    ASSERT_TRUE(SQLBack::get_back_model(r, g, b));
    EXPECT_FLOAT_EQ(r, 10);

    // One call does two things: it moves the night choice from 3 to 4 and switches the settings to
    // night mode. The day choice stays on 1, ready for the switch back.
    ASSERT_TRUE(SQLBack::update_back_backModel(4, true));
    EXPECT_TRUE(SQLStaff::get_staff_backModel());
    EXPECT_EQ(testhome::query(home.working(), "SELECT daymodel, ID FROM susback WHERE backmodel = 1 ORDER BY daymodel"),
              (testhome::Rows{{"0", "1"}, {"1", "4"}}));
    int id = 0;
    std::string bookback;
    // Here the mode is an argument, so the choice of either mode can be read whatever the settings
    // say.
    ASSERT_TRUE(SQLBack::get_back_back(id, bookback, true));
    EXPECT_EQ(id, 4);
    EXPECT_EQ(bookback, "b4");
    ASSERT_TRUE(SQLBack::get_back_back(id, bookback, false));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(SQLBack::get_back_model(r, g, b));   // follows the settings row's mode
    EXPECT_FLOAT_EQ(r, 210);
    EXPECT_FLOAT_EQ(g, 211);
    EXPECT_FLOAT_EQ(b, 212);

    // An ID of the other mode chooses nothing in this mode.
    ASSERT_TRUE(SQLBack::update_back_backModel(2, true));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susback WHERE backmodel = 1 AND daymodel = 1"),
              "0");
}

TEST(Settings, BackgroundDeleteResetsCounterAndInsertKeepsValues) {
    Home home;
    ASSERT_TRUE(testhome::exec(home.working(), "INSERT INTO susback (name) VALUES ('a'), ('b'), ('c')"));
    ASSERT_TRUE(SQLBack::delete_back_model());
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT COUNT(*) FROM susback"), "0");
    // SQLite keeps the last automatic ID in sqlite_sequence, and deleting rows does not lower it.
    // Resetting it as well makes automatic IDs start at 1 again.
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT seq FROM sqlite_sequence WHERE name = 'susback'"), "0");
    // The ID is given and must be kept, not numbered anew. The quote in the name shows that text
    // is stored as data, and the third colour needs more than six significant digits to come back
    // as 37.123457.
    ASSERT_TRUE(SQLBack::insert_back_model(5, "纸'张", "i", "is", "bb", 35.25f, 36, 37.1234567f, true, false, 9));
    e2d::VariantList rows;
    ASSERT_TRUE(SQLBack::get_back_writeModel(rows));
    ASSERT_EQ(rows.size(), 1u);
    const e2d::VariantMap& row = rows[0].asMap();
    EXPECT_EQ(row.at("ID").asInt(), 5);
    EXPECT_EQ(row.at("name").asString(), "纸'张");
    EXPECT_FLOAT_EQ(row.at("fontR").asFloat(), 35.25f);
    EXPECT_NEAR(row.at("fontB").asFloat(), 37.123457f, 1e-5);
    EXPECT_TRUE(row.at("daymodel").asBool());
    EXPECT_FALSE(row.at("backmodel").asBool());
    EXPECT_EQ(row.at("backID").asInt(), 9);
}

TEST(Settings, SeedBackgroundsReplaceTheWorkingOnesAllOrNothing) {
    Home home;
    ASSERT_TRUE(testhome::clearTables(home.working(), {"susback"}));
    ASSERT_TRUE(testhome::exec(home.working(), "INSERT INTO susback (name) VALUES ('a'), ('b'), ('c')"));
    // Each value is text, and backmodel is left out on purpose: the stored row must still hold
    // numbers, with 0 for the missing flag.
    auto row = [](int ID, const char* name) {
        return e2d::Variant(e2d::VariantMap{{"ID", e2d::Variant(std::to_string(ID))},
                                            {"name", e2d::Variant(name)},
                                            {"fontR", e2d::Variant("35.25")},
                                            {"daymodel", e2d::Variant("1")},
                                            {"backID", e2d::Variant("7")}});
    };
    const std::string rows = "SELECT ID, name, fontR, daymodel, backmodel, backID FROM susback ORDER BY ID";
    // Two rows with the same ID: the second fails, and the working rows stay.
    EXPECT_FALSE(SQLBack::replace_back_models({row(5, "纸"), row(5, "夜")}));
    EXPECT_EQ(testhome::query(home.working(), "SELECT name FROM susback ORDER BY ID"),
              (testhome::Rows{{"a"}, {"b"}, {"c"}}));
    ASSERT_TRUE(SQLBack::replace_back_models({row(5, "纸"), row(6, "夜")}));
    EXPECT_EQ(testhome::query(home.working(), rows),
              (testhome::Rows{{"5", "纸", "35.25", "1", "0", "7"}, {"6", "夜", "35.25", "1", "0", "7"}}));
}

TEST(Settings, SeedTypefacesAndDefaultBooksAreCopiedTogether) {
    Home home;
    ASSERT_TRUE(testhome::clearTables(home.working(), {"sustypeface", "susdefault"}));
    // The index makes the table refuse a name it already holds, which gives the copy below one
    // failing row between two good ones.
    ASSERT_TRUE(testhome::exec(home.working(), "CREATE UNIQUE INDEX one_name ON sustypeface (name)"));
    ASSERT_TRUE(SQLType::insert_type_model("宋体", "b.ttc", "t", "s", "2MB", "", "b.zip"));
    auto typeface = [](const char* name) {
        return e2d::Variant(e2d::VariantMap{{"name", e2d::Variant(name)}, {"path", e2d::Variant("x.ttc")}});
    };
    // A row the table refuses is dropped alone.
    EXPECT_EQ(SQLType::insert_type_models({typeface("黑体"), typeface("宋体"), typeface("楷体")}), 2);
    EXPECT_EQ(
        testhome::query(home.working(),
                        "SELECT name, path, downfinish, typefinish, typemodel FROM sustypeface ORDER BY ID"),
        (testhome::Rows{
            {"宋体", "b.ttc", "0", "0", "0"}, {"黑体", "x.ttc", "0", "0", "0"}, {"楷体", "x.ttc", "0", "0", "0"}}));

    e2d::VariantMap book = {
        {"defaultID", e2d::Variant("1")}, {"name", e2d::Variant("论语")}, {"bookname", e2d::Variant("lunyu.zip")}};
    // The time comes from the second argument, not from the row, and the book starts as not
    // finished.
    EXPECT_EQ(SQLDefault::insert_default_models({e2d::Variant(book)}, "2014030790502"), 1);
    EXPECT_EQ(testhome::query(home.working(), "SELECT defaultID, name, bookname, booktime, bookfinish FROM susdefault"),
              (testhome::Rows{{"1", "论语", "lunyu.zip", "2014030790502", "0"}}));
}

TEST(Settings, FlipChoiceOfMissingIDLeavesNoneChosen) {
    Home home;
    ASSERT_TRUE(testhome::clearTables(home.working(), {"susflip", "susformat"}));
    ASSERT_TRUE(testhome::exec(home.working(), "INSERT INTO susflip VALUES (1, 'a', '', 1), (2, 'b', '', 0)"));
    // The choice moves from row 1 to row 2, so the old one has to be cleared in the same call;
    // otherwise two rows would be chosen.
    ASSERT_TRUE(SQLFlip::update_flip_model(2));
    int id = 0;
    ASSERT_TRUE(SQLFlip::get_flip_model(id));
    EXPECT_EQ(id, 2);
    // The old choice is cleared even though no row has ID 9. The getter then returns false and
    // leaves the -1 in place, so callers need a default of their own.
    ASSERT_TRUE(SQLFlip::update_flip_model(9));
    id = -1;
    EXPECT_FALSE(SQLFlip::get_flip_model(id));
    EXPECT_EQ(id, -1);
    ASSERT_TRUE(testhome::exec(home.working(),
                               "INSERT INTO susformat (ID, icons, formatmodel) VALUES (1, 'f1', 1), (2, 'f2', 0)"));
    ASSERT_TRUE(SQLFormat::update_format_model(2));
    ASSERT_TRUE(SQLFormat::get_format_formatModel(id));
    EXPECT_EQ(id, 2);
}

TEST(Settings, TypefaceStates) {
    Home home;
    ASSERT_TRUE(testhome::clearTables(home.working(), {"sustypeface"}));
    // The IDs noted at the line ends rely on numbering that starts at 1 in the emptied table; the
    // calls below address the typefaces by them.
    ASSERT_TRUE(SQLType::insert_type_model("黑体", "a.ttf", "t", "s", "1MB", "", "a.zip"));                 // 1
    ASSERT_TRUE(SQLType::insert_type_model("宋体", "b.ttc", "t", "s", "2MB", "http://x/b.zip", "b.zip"));   // 2
    ASSERT_TRUE(SQLType::insert_type_model("楷体", "c.ttc", "t", "s", "3MB", "http://x/c.zip", "c.zip"));   // 3
    EXPECT_TRUE(SQLType::get_type_model("宋体"));
    EXPECT_FALSE(SQLType::get_type_model("仿宋"));

    ASSERT_TRUE(SQLType::update_type_downfinish(2, true));   // downloading
    ASSERT_TRUE(SQLType::update_type_downfinish(3, true));
    // Finishing the installation takes 3 off the list of running downloads, so only 2 is left
    // there, with the link needed to fetch it.
    ASSERT_TRUE(SQLType::update_type_bookfinish(3));   // installed
    e2d::VariantList downloading;
    ASSERT_TRUE(SQLType::get_type_downfinish(downloading));
    ASSERT_EQ(downloading.size(), 1u);
    EXPECT_EQ(downloading[0].asMap().at("ID").asInt(), 2);
    EXPECT_EQ(downloading[0].asMap().at("typelink").asString(), "http://x/b.zip");

    ASSERT_TRUE(SQLType::update_type_model(3));   // in use
    int id = 0;
    ASSERT_TRUE(SQLType::get_type_typeModel(id));
    EXPECT_EQ(id, 3);
    // A typeface that is no longer installed must not stay in use, so one reset returns all three
    // flags to 0. After it no typeface is chosen and the getter reports false.
    ASSERT_TRUE(SQLType::update_type_downfinish(3, false));   // reset also clears the choice
    EXPECT_FALSE(SQLType::get_type_typeModel(id));
    EXPECT_EQ(testhome::query(home.working(), "SELECT downfinish, typefinish, typemodel FROM sustypeface WHERE ID = 3"),
              (testhome::Rows{{"0", "0", "0"}}));
    e2d::VariantList all;
    ASSERT_TRUE(SQLType::get_type_writeModel(all));
    ASSERT_EQ(all.size(), 3u);
    // Each row comes back with the full set of 11 columns, so a column added to or dropped from
    // the table or the query shows up here.
    EXPECT_EQ(all[1].asMap().size(), 11u);
}
