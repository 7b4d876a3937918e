// The storage statements against the schema and rows the assets ship (assets/db/*.sql), so a
// column the classes use and the shipped tables never drift apart.
#include <gtest/gtest.h>

#include "storage/SQLBack.h"
#include "storage/SQLBook.h"
#include "storage/SQLCategory.h"
#include "storage/SQLDefault.h"
#include "storage/SQLFlip.h"
#include "storage/SQLFormat.h"
#include "storage/SQLRecord.h"
#include "storage/SQLStaff.h"
#include "storage/SQLStore.h"
#include "storage/SQLType.h"
#include "tests/storage/TestHome.h"

// Most calls need only succeed: a statement that names a column the shipped tables lack returns
// false and stops the test there. The counts and IDs are those of the shipped rows and change with
// them.
TEST(ShippedSchema, EveryClassRunsOnTheShippedTables) {
    testhome::Home home;   // the shipped databases, as every storage test has them

    e2d::VariantList rows;
    ASSERT_TRUE(SQLType::get_type_readModel(rows));
    EXPECT_EQ(rows.size(), 4u);
    int id = 0;
    ASSERT_TRUE(SQLType::get_type_typeModel(id));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(SQLDefault::get_default_readModel(rows));
    EXPECT_EQ(rows.size(), 3u);
    // The rows are held in memory before the working ones are deleted. Deleting first matters too,
    // because each row is put back under its own ID, and a second row with the same ID would be
    // refused.
    ASSERT_TRUE(SQLBack::get_back_readModel(rows));
    size_t backgrounds = rows.size();
    ASSERT_TRUE(SQLBack::delete_back_model());
    for (const e2d::Variant& row : rows) {
        const e2d::VariantMap& m = row.asMap();
        ASSERT_TRUE(SQLBack::insert_back_model(
            m.at("ID").asInt(), m.at("name").asString(), m.at("icons").asString(), m.at("iconsed").asString(),
            m.at("bookback").asString(), m.at("fontR").asFloat(), m.at("fontG").asFloat(), m.at("fontB").asFloat(),
            m.at("daymodel").asBool(), m.at("backmodel").asBool(), m.at("backID").asInt()));
    }
    ASSERT_TRUE(SQLBack::get_back_writeModel(rows));
    EXPECT_EQ(rows.size(), backgrounds);
    // This relies on row 5 being a night background in the shipped rows; an ID of the other mode
    // would leave none chosen and the read below would find nothing.
    ASSERT_TRUE(SQLBack::update_back_backModel(5, true));
    std::string bookback;
    ASSERT_TRUE(SQLBack::get_back_back(id, bookback, true));
    EXPECT_EQ(id, 5);
    float r = 0, g = 0, b = 0;
    EXPECT_TRUE(SQLBack::get_back_model(r, g, b));

    ASSERT_TRUE(SQLFlip::update_flip_model(2));
    ASSERT_TRUE(SQLFormat::update_format_model(3));
    e2d::VariantMap format;
    ASSERT_TRUE(SQLFormat::get_format_model(format));
    EXPECT_EQ(format.at("ID").asInt(), 3);
    ASSERT_TRUE(SQLStaff::update_staff_fontmodelPlus());
    ASSERT_TRUE(SQLStaff::update_staff_screenmodel(150));

    // The calls follow one book through its life, from entry and download to reading and deletion.
    // All use the ID 1 given here, so their order matters.
    ASSERT_TRUE(SQLBook::insert_book_model("1", "论语", "孔子", "", "", "", "论语-孔子", "", "", "2014030790502", false,
                                           "lunyu.zip", "", "2014030790502"));
    ASSERT_TRUE(SQLBook::update_book_storefinish("1"));
    ASSERT_TRUE(SQLBook::update_book_bookfinish("1", "论语", "1/cover.png", "2014030790502"));
    ASSERT_TRUE(SQLRecord::update_record_read("1", "20140307100000"));
    ASSERT_TRUE(SQLRecord::update_record_model("1", 2, 3, 4, 0));
    ASSERT_TRUE(SQLRecord::update_record_page("1", 2, 9));
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT readpage FROM susrecord"), "9");
    // The book ID is a number here but text in the calls above; both must lead to the same record.
    ASSERT_TRUE(SQLBook::get_book_rectord(1, rows));
    EXPECT_EQ(rows.size(), 1u);
    ASSERT_TRUE(SQLBook::update_book_bookdelete("1"));
    EXPECT_TRUE(SQLBook::check_book_bookdelete());

    ASSERT_TRUE(SQLStore::create_store_table("recommend"));
    // The list's table has to exist first, and the day stamp has to come before the insert,
    // because stamping empties the list and would take the new row with it.
    ASSERT_TRUE(SQLCategory::update_category_store("20140307", "recommend"));
    ASSERT_TRUE(SQLStore::insert_store_model("孟子", "孟子", "1KB", "p", "http://h/", "c.png", "bookcover/",
                                             "recommend", "20140307"));
    EXPECT_TRUE(SQLCategory::check_category_time("20140307", "recommend"));
    ASSERT_TRUE(SQLCategory::get_category_model("classified", rows));
    EXPECT_EQ(rows.size(), 8u);
}
