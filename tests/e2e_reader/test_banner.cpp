// The banner strip under the reading page: it comes once the slide into the book has ended,
// looks like the page under it (colour, text colour, dimmer) in night and day, and promotes
// the first book of the cached recommended list that is not on the shelf.
#include "tests/e2e_reader/ReaderFixture.h"

namespace reader_e2e {
namespace {

std::vector<int> triple(const Node& n) {
    std::vector<int> c;
    for (auto& v : n.GetArray()) c.push_back(v.GetInt());
    return c;
}

const Node& strip(const support::Dump& d) { return d.root()["bannerStrip"]; }

// The list as a store visit caches it: 论语 is on the shelf already, 唐诗三百首 is not.
const char* const kRecommended =
    "CREATE TABLE susstore_recommend (storeID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, author TEXT, "
    "size TEXT, profile TEXT, storename TEXT, storesprite TEXT, booksprite TEXT, category TEXT, time TEXT);"
    "INSERT INTO susstore_recommend (name, author, storename) VALUES ('论语', '孔子', '论语-孔子'), "
    "('唐诗三百首', '蘅塘退士', '唐诗三百首-蘅塘退士');";

TEST_F(Reader, BannerComesAfterTheSlideInThePagesNightAndDayColours) {
    exec(kRecommended);
    exec("UPDATE susstaff SET nightmodel = 1, screenmodel = 50");
    run("wait 0.3\n" + tapAt(places().shelfRow) +
        "wait 0.05\ndump sliding.json\nwait 0.6\ndump night.json\n"
        "key ctrl+d\nwait 0.3\ndump day.json\n");

    support::Dump sliding = dump("sliding.json");
    EXPECT_EQ(support::Dump::str(sliding.root()["scene"], "class").rfind("Transition", 0), 0u);
    EXPECT_FALSE(sliding.flag("banner")) << "no strip over the shelf while it slides out";

    for (const char* name : {"night.json", "day.json"}) {
        SCOPED_TRACE(name);
        support::Dump page = dump(name);
        ASSERT_TRUE(page.flag("banner"));
        EXPECT_EQ(support::Dump::str(strip(page), "text"), "书城推荐：《唐诗三百首》");
        // The page's colour is what the window's bars show; its text is the top line's colour.
        EXPECT_EQ(triple(strip(page)["background"]), triple(page.root()["letterbox"]));
        const Node* top = first(page.byName("BookChapter@TopOfLeft"));
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(triple(strip(page)["color"]), colour(*top));
        EXPECT_EQ(strip(page)["dim"].GetInt(), overlayOpacity(page));
    }
    EXPECT_EQ(strip(dump("night.json"))["dim"].GetInt(), 150);
    EXPECT_NE(triple(strip(dump("night.json"))["background"]), triple(strip(dump("day.json"))["background"]));
    EXPECT_NE(triple(strip(dump("night.json"))["color"]), triple(strip(dump("day.json"))["color"]));
}

TEST_F(Reader, BannerNamesTheStoreWithoutARecommendedList) {
    run(open() + "dump page.json\n");
    support::Dump page = dump("page.json");
    ASSERT_TRUE(page.flag("banner"));
    EXPECT_EQ(support::Dump::str(strip(page), "text"), "Folivra 书城");
}

}   // namespace
}   // namespace reader_e2e
