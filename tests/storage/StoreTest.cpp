// Store caches: daily refresh, paging and one table per list.
#include <gtest/gtest.h>

#include "storage/SQLCategory.h"
#include "storage/SQLStore.h"
#include "tests/storage/TestHome.h"

using testhome::Home;

namespace {
// Gives each row as storeID:name, so one comparison covers numbering, order and titles. The result
// of the read is ignored: a list without rows simply gives an empty vector.
std::vector<std::string> names(const std::string& list) {
    e2d::VariantList rows;
    SQLStore::get_store_model(list, rows);
    std::vector<std::string> out;
    for (const e2d::Variant& row : rows)
        out.push_back(row.asMap().at("storeID").asString() + ":" + row.asMap().at("name").asString());
    return out;
}
// The author is the same each time, so adding one title twice makes two entries that agree in both
// title and author.
bool add(const std::string& list, const std::string& name, const std::string& day) {
    return SQLStore::insert_store_model(name, "作者", "1KB", "p", "http://h/", "cover/" + name + ".png", "bookcover/",
                                        list, day);
}
}   // namespace

TEST(Store, ListStampedYesterdayIsResetToday) {
    Home home;
    // The two moments are one second apart across midnight, so freshness depends on the calendar
    // day and not on the time passed.
    SQLProtocol::setTimeSource([] { return testhome::localTime(2014, 3, 6, 23, 59, 59); });
    const std::string yesterday = SQLProtocol::getDayTime();
    SQLProtocol::setTimeSource([] { return testhome::localTime(2014, 3, 7, 0, 0, 0); });
    const std::string today = SQLProtocol::getDayTime();
    ASSERT_EQ(yesterday, "20140306");
    ASSERT_EQ(today, "20140307");

    EXPECT_FALSE(SQLStore::check_store_table("popular"));
    ASSERT_TRUE(SQLStore::create_store_table("popular"));
    // An existing table without rows also reports false, so this call cannot tell a missing list
    // from an empty one; check_store_table asks for the table itself.
    EXPECT_FALSE(SQLStore::get_store_model("popular"));
    ASSERT_TRUE(SQLCategory::update_category_store(yesterday, "popular"));
    ASSERT_TRUE(add("popular", "孟子", yesterday));
    ASSERT_TRUE(add("popular", "荀子", yesterday));
    // Without a day the call counts one more page, 0 to 1, and leaves the rows and the stamp
    // alone. With a day it starts the list afresh.
    ASSERT_TRUE(SQLCategory::update_category_store("popular"));
    int pages = -1;
    ASSERT_TRUE(SQLCategory::get_category_pagenum("popular", pages));
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(SQLCategory::check_category_time(yesterday, "popular"));
    EXPECT_FALSE(SQLCategory::check_category_time(today, "popular"));   // fetched again today

    // Stamping the new day empties the table, sets the page count back to 0 and restarts storeID.
    // It must therefore run before the day's first rows are added, not after.
    ASSERT_TRUE(SQLCategory::update_category_store(today, "popular"));
    EXPECT_TRUE(SQLCategory::check_category_time(today, "popular"));
    EXPECT_FALSE(SQLStore::get_store_model("popular"));
    ASSERT_TRUE(SQLCategory::get_category_pagenum("popular", pages));
    EXPECT_EQ(pages, 0);
    ASSERT_TRUE(add("popular", "庄子", today));
    EXPECT_EQ(names("popular"), (std::vector<std::string>{"1:庄子"}));   // storeID restarts at 1
    int count = 0;
    ASSERT_TRUE(SQLStore::get_store_model("popular", count));
    EXPECT_EQ(count, 1);
}

TEST(Store, CategoriesNeverShareRows) {
    Home home;
    // Only two categories are kept, so the grid read at the end has a known size.
    ASSERT_TRUE(testhome::exec(home.working(),
                               "DELETE FROM suscategory WHERE type = 'classified' AND "
                               "categoryID NOT IN ('sishu', 'tangshi')"));
    for (const char* list : {"sishu", "tangshi"}) ASSERT_TRUE(SQLStore::create_store_table(list));
    ASSERT_TRUE(add("sishu", "论语", "20140307"));
    ASSERT_TRUE(add("tangshi", "唐诗三百首", "20140307"));
    ASSERT_TRUE(add("tangshi", "全唐诗", "20140307"));
    ASSERT_TRUE(add("tangshi", "全唐诗", "20140307"));   // same title and author: two rows
    EXPECT_EQ(names("sishu"), (std::vector<std::string>{"1:论语"}));
    EXPECT_EQ(names("tangshi"), (std::vector<std::string>{"1:唐诗三百首", "2:全唐诗", "3:全唐诗"}));
    // The reset of one list must leave the other's rows and numbering alone, which holds because
    // each list has its own table.
    ASSERT_TRUE(SQLCategory::update_category_store("20140308", "tangshi"));
    EXPECT_EQ(names("sishu"), (std::vector<std::string>{"1:论语"}));
    EXPECT_TRUE(names("tangshi").empty());
    e2d::VariantList grid;
    ASSERT_TRUE(SQLCategory::get_category_model("classified", grid));
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0].asMap().at("categoryID").asString(), "sishu");
    EXPECT_EQ(grid[1].asMap().at("sprite").asString(), "唐诗");
    // A list without a control row is never fresh and keeps the caller's page counter.
    EXPECT_FALSE(SQLCategory::check_category_time("20140307", "nosuchlist"));
    // The caller's 1 stays when no control row is found, so a caller has to set a starting page
    // before asking.
    int pages = 1;
    EXPECT_FALSE(SQLCategory::get_category_pagenum("nosuchlist", pages));
    EXPECT_EQ(pages, 1);
}

TEST(Store, CoverFileNeverLeavesTheCoverDirectory) {
    Home home;
    ASSERT_TRUE(SQLStore::create_store_table("search"));
    struct Case {
        std::string name, author, booksprite;
    };
    // The file name is built from title and author, not from the c.png passed in. For the title
    // a/b and the author c\d it becomes a_b-c_d.png, so the only slash left is the one after
    // bookcover.
    const Case cases[] = {
        {"论语", "孔子", "bookcover/论语-孔子.png"},
        {"../../FolivraOne.db#", "x", "bookcover/______FolivraOne.db#-x.png"},
        {"a/b", "c\\d", "bookcover/a_b-c_d.png"},
        {"...", "..", "bookcover/__.-__.png"},
        {"v1.2", "x", "bookcover/v1.2-x.png"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(SQLStore::insert_store_model(c.name, c.author, "1KB", "p", "http://h/", "c.png", "bookcover/",
                                                 "search", "20140307"));
    e2d::VariantList rows;
    ASSERT_TRUE(SQLStore::get_store_model("search", rows));
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows come back in the order they were added, which lets each be compared with the case
        // of the same index.
        const auto& row = rows[i].asMap();
        EXPECT_EQ(row.at("booksprite").asString(), cases[i].booksprite) << cases[i].name;
        EXPECT_EQ(row.at("storename").asString(), cases[i].name + "-" + cases[i].author);   // kept as sent
    }
}
