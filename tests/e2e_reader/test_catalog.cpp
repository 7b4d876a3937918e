// The catalog of a book of 100 chapters: the current chapter marked and scrolled to the top
// (or the last screenful), a tap opening the reader there, and the list scrolled by the arrow
// and page keys and the mouse wheel.
#include "tests/e2e_reader/ReaderFixture.h"

namespace reader_e2e {
namespace {

class Catalog : public Reader {
protected:
    void SetUp() override {
        Reader::SetUp();
        if (HasFatalFailure()) return;
        // Every chapter titled by its number; chapters up to 100 reuse the first chapter's file.
        auto count = support::query(bookDb(), "SELECT MAX(sectionID) AS n FROM susdirectory");
        ASSERT_FALSE(count.empty());
        std::string sql = "UPDATE susdirectory SET title='第' || sectionID || '节';";
        for (int s = std::stoi(count[0]["n"]) + 1; s <= 100; ++s)
            sql += "INSERT INTO susdirectory (bookID, sectionID, path, title) SELECT bookID, " + std::to_string(s) +
                   ", path, '第" + std::to_string(s) + "节' FROM susdirectory WHERE sectionID=1;";
        execBook(sql);
    }
    void at(int section, int page, std::pair<int, int> start) {
        exec("UPDATE susrecord SET readsection=" + std::to_string(section) + ", readchapter=" + std::to_string(page) +
             ", paragraph=" + std::to_string(start.first) + ", couple=" + std::to_string(start.second) +
             " WHERE bookID='" + book() + "'");
    }
    static std::string catalog() { return tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(0)) + "wait 0.6\n"; }

    // The row layer of a chapter title in the catalog.
    static const Node* rowOf(const support::Dump& d, const std::string& title) {
        return first(d.find([&](const Node& n) {
            if (support::Dump::str(n, "name") != "CatalogPop@LayerColor" || !n.HasMember("children")) return false;
            for (auto& c : n["children"].GetArray())
                if (support::Dump::str(c, "text") == title) return true;
            return false;
        }));
    }
    // The list's content offset: the position of the table's container (y up).
    static float offset(const support::Dump& d) {
        const Node* table = first(byClass(d, "TableView"));
        return table && !(*table)["children"].Empty() ? (*table)["children"][0]["position"][1].GetFloat() : 1e9f;
    }
    static std::vector<int> titleColour(const Node& row) {
        for (auto& c : row["children"].GetArray())
            if (c.HasMember("text")) return colour(c);
        return {};
    }
};

TEST_F(Catalog, CurrentChapterIsMarkedAtTheTopAndATapOpensAnother) {
    at(40, 1, {0, 0});
    run(open() + catalog() + "dump cat.json\n");
    support::Dump d = dump("cat.json");
    const Node* list = first(byClass(d, "CatalogPop"));
    const Node* row40 = rowOf(d, "第40节");
    const Node* row41 = rowOf(d, "第41节");
    ASSERT_TRUE(list && row40 && row41);
    auto l = box(*list), r = box(*row40);
    EXPECT_NEAR(r[1] + r[3], l[1] + l[3], 1.0f) << "chapter 40 is the top row";
    EXPECT_EQ(rowOf(d, "第39节"), nullptr) << "rows above it are scrolled away";
    EXPECT_EQ(titleColour(*row40), (std::vector<int>{239, 107, 99}));
    EXPECT_EQ(titleColour(*row41), (std::vector<int>{34, 29, 25}));

    // A drag of the list that ends over a row opens nothing.
    auto [cx, cy] = support::Dump::centre(*row41);
    run(open() + catalog() + "swipe " + fmt(cx) + " " + fmt(cy) + " " + fmt(cx) + " " + fmt(cy + 300) +
        " 0.3\nwait 0.5\ndump dragged.json\n");
    EXPECT_EQ(byClass(dump("dragged.json"), "CatalogPop").size(), 1u);
    EXPECT_EQ(record()["readsection"], "40");

    // A tap on chapter 41 opens the reader at its beginning.
    run(open() + catalog() + tapAt(support::Dump::centre(*row41)) + "wait 0.8\ndump read.json\n");
    support::Dump read = dump("read.json");
    const Node* title = first(read.byName("BookChapter@TopOfRight"));
    ASSERT_TRUE(title);
    // The top line sets ASCII runs apart with spaces.
    std::string shown = support::Dump::str(*title, "text");
    shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
    EXPECT_EQ(shown, "第41节");
    support::Row rec = record();
    EXPECT_EQ(rec["readsection"], "41");
    EXPECT_EQ(rec["readchapter"], "1");
    EXPECT_EQ(rec["paragraph"], "0");
}

TEST_F(Catalog, NearTheEndShowsTheLastScreenfulAndTheCurrentChapterKeepsThePage) {
    // Chapter 99 reads the first chapter's text, so its second page starts where that one's does.
    auto second = pageStart(1, 2);
    ASSERT_GE(second.first, 0) << "the first chapter has a second page";
    at(99, 2, second);
    run(open() + catalog() + "dump cat.json\n");
    support::Dump d = dump("cat.json");
    const Node* list = first(byClass(d, "CatalogPop"));
    const Node* row99 = rowOf(d, "第99节");
    const Node* row100 = rowOf(d, "第100节");
    ASSERT_TRUE(list && row99 && row100);
    auto l = box(*list), r99 = box(*row99), r100 = box(*row100);
    float cell = r99[1] - r100[1], separator = cell - r100[3];
    EXPECT_GT(separator, 0);
    EXPECT_NEAR(r100[1] - separator, l[1], 1.0f) << "the last row ends at the bottom of the list";
    EXPECT_EQ(titleColour(*row99), (std::vector<int>{239, 107, 99}));

    // The current chapter returns to the page being read.
    run(open() + catalog() + tapAt(support::Dump::centre(*row99)) + "wait 0.8\n");
    support::Row rec = record();
    EXPECT_EQ(rec["readsection"], "99");
    EXPECT_EQ(rec["readchapter"], "2");
    EXPECT_EQ(rec["paragraph"], std::to_string(second.first));
}

TEST_F(Catalog, KeysAndTheWheelScrollTheListByARowOrAScreenful) {
    at(40, 1, {0, 0});
    run(open() + catalog() +
        "dump 0.json\nkey down\ndump 1.json\nkey down 2\ndump 2.json\nkey pagedown\n"
        "dump 3.json\nkey up\ndump 4.json\nwheel 0 -1 360 600\ndump 5.json\nwheel 0 -3 360 1250\n"
        "dump 6.json\nwheel 0 2 360 600\ndump 7.json\nkey pageup\ndump 8.json\nkey end\ndump 9.json\n");
    std::vector<float> o;
    for (int i = 0; i <= 9; ++i) o.push_back(offset(dump(std::to_string(i) + ".json")));
    support::Dump d = dump("0.json");
    const Node* list = first(byClass(d, "CatalogPop"));
    const Node* row40 = rowOf(d, "第40节");
    const Node* row41 = rowOf(d, "第41节");
    ASSERT_TRUE(list && row40 && row41);
    float row = box(*row40)[1] - box(*row41)[1], view = box(*list)[3];
    ASSERT_GT(row, 0);
    EXPECT_NEAR(o[1] - o[0], row, 0.01f) << "Down: one row towards the end";
    EXPECT_NEAR(o[2] - o[1], 3 * row, 0.01f) << "held: one row a repeat";
    EXPECT_NEAR(o[3] - o[2], view, 0.01f) << "Page Down: a screenful";
    EXPECT_NEAR(o[3] - o[4], row, 0.01f) << "Up";
    EXPECT_NEAR(o[5] - o[4], row, 0.01f) << "a wheel notch towards the user";
    EXPECT_NEAR(o[6], o[5], 0.01f) << "the wheel over the head bar moves no list";
    EXPECT_NEAR(o[5] - o[7], 2 * row, 0.01f) << "two notches away from the user";
    EXPECT_NEAR(o[7] - o[8], view, 0.01f) << "Page Up";
    EXPECT_NEAR(o[9], 0, 0.01f) << "End: the last screenful";
    EXPECT_EQ(byClass(dump("9.json"), "CatalogPop").size(), 1u) << "scrolling opened no chapter";
    EXPECT_EQ(record()["readsection"], "40");
}

}   // namespace
}   // namespace reader_e2e
