// The catalog of a book of 100 chapters: the current chapter marked and scrolled to the top
// (or the last screenful), and a tap opening the reader there.
#include "tests/e2e_reader/ReaderFixture.h"

namespace reader_e2e {
namespace {

class Catalog : public Reader {
protected:
    void SetUp() override {
        Reader::SetUp();
        if (HasFatalFailure()) return;
        // Every chapter titled by its number; chapters up to 100 reuse the first chapter's file.
        auto count = e2e::query(bookDb(), "SELECT MAX(sectionID) AS n FROM susdirectory");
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
    static const Node* rowOf(const e2e::Dump& d, const std::string& title) {
        return first(d.find([&](const Node& n) {
            if (e2e::Dump::str(n, "name") != "CatalogPop@LayerColor" || !n.HasMember("children")) return false;
            for (auto& c : n["children"].GetArray())
                if (e2e::Dump::str(c, "text") == title) return true;
            return false;
        }));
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
    e2e::Dump d = dump("cat.json");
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
    auto [cx, cy] = e2e::Dump::centre(*row41);
    run(open() + catalog() + "swipe " + fmt(cx) + " " + fmt(cy) + " " + fmt(cx) + " " + fmt(cy + 300) +
        " 0.3\nwait 0.5\ndump dragged.json\n");
    EXPECT_EQ(byClass(dump("dragged.json"), "CatalogPop").size(), 1u);
    EXPECT_EQ(record()["readsection"], "40");

    // A tap on chapter 41 opens the reader at its beginning.
    run(open() + catalog() + tapAt(e2e::Dump::centre(*row41)) + "wait 0.8\ndump read.json\n");
    e2e::Dump read = dump("read.json");
    const Node* title = first(read.byName("BookChapter@TopOfRight"));
    ASSERT_TRUE(title);
    // The top line sets ASCII runs apart with spaces.
    std::string shown = e2e::Dump::str(*title, "text");
    shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
    EXPECT_EQ(shown, "第41节");
    e2e::Row rec = record();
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
    e2e::Dump d = dump("cat.json");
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
    run(open() + catalog() + tapAt(e2e::Dump::centre(*row99)) + "wait 0.8\n");
    e2e::Row rec = record();
    EXPECT_EQ(rec["readsection"], "99");
    EXPECT_EQ(rec["readchapter"], "2");
    EXPECT_EQ(rec["paragraph"], std::to_string(second.first));
}

}  // namespace
}  // namespace reader_e2e
