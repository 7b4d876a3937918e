// The shelf list: rows and their progress text, the empty state, marks in manage mode, and the
// stretching of nearly full progress lines.
#include "ShelfFixture.h"
#include "engine2d/Label.h"
#include "shelf/BookPop.h"
#include "storage/SQLRecord.h"

namespace {

using BookPopTest = ShelfFixture;

std::vector<std::string> labels(e2d::Node* node) {
    std::vector<std::string> out;
    node->walkInDrawOrder([&](e2d::Node* n) {
        if (auto* l = dynamic_cast<e2d::Label*>(n)) out.push_back(l->getString());
    });
    return out;
}

TEST_F(BookPopTest, ProgressTextNamesTheSavedSectionOrSaysUnread) {
    addBook("1", "论语", "学而篇");
    addBook("2", "大学");   // no table of contents yet
    addBook("3", "中庸", "第一章");
    ASSERT_TRUE(SQLRecord::update_record_model("3", 2, 1, 0, 0));   // section 2 is not listed
    EXPECT_EQ(BookPop::progressText("1"), "在读 : 学而篇");
    EXPECT_EQ(BookPop::progressText("2"), "未读");
    EXPECT_EQ(BookPop::progressText("3"), "未读");
    EXPECT_EQ(BookPop::progressText("nobook"), "未读");
}

TEST_F(BookPopTest, RowsShowNameAuthorAndProgressLastReadFirst) {
    addBook("1", "论语", "学而篇");
    addBook("2", "大学");
    ASSERT_TRUE(SQLRecord::update_record_read("2", "20260102100000"));
    BookPop* pop = BookPop::create_bookPop_node(720, 1080, false);
    ASSERT_NE(pop, nullptr);
    runScene(pop);
    ASSERT_EQ(pop->rows().size(), 2u);
    EXPECT_EQ(pop->rows()[0].asMap().at("bookID").asString(), "2");
    ASSERT_NE(pop->table(), nullptr);
    e2d::TableViewCell* first = pop->table()->cellAtIndex(0);
    e2d::TableViewCell* second = pop->table()->cellAtIndex(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(labels(first), (std::vector<std::string>{"大学", "作者", "未读"}));
    EXPECT_EQ(labels(second), (std::vector<std::string>{"论语", "作者", "在读 : 学而篇"}));
    // The first book sits at the top edge of the list.
    EXPECT_FLOAT_EQ(first->convertToWorldSpace(e2d::Vec2(0, pop->cellHeight())).y, 1080);
    // The cover comes from the book's directory; with no picture there the default cover shows.
    EXPECT_EQ(sprites(first, "store_010.png").size(), 1u);
    EXPECT_TRUE(sprites(first, "book_020.png").empty());   // no marks outside manage mode
}

TEST_F(BookPopTest, EmptyShelfShowsOnlyTheStoreButton) {
    BookPop* pop = BookPop::create_bookPop_node(720, 1080, false);
    ASSERT_NE(pop, nullptr);
    runScene(pop);
    EXPECT_EQ(pop->table(), nullptr);
    EXPECT_EQ(sprites(pop, "book_023.png").size(), 2u);   // normal and pressed picture of one button
}

TEST_F(BookPopTest, ATouchInManageModeTogglesTheMarkOfThatRowOnly) {
    addBook("1", "论语");
    addBook("2", "大学");
    BookPop* pop = BookPop::create_bookPop_node(720, 1080, true);
    ASSERT_NE(pop, nullptr);
    runScene(pop);
    e2d::TableViewCell* cell = pop->table()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    std::string bookID = pop->rows()[0].asMap().at("bookID").asString();
    std::string other = pop->rows()[1].asMap().at("bookID").asString();
    EXPECT_EQ(sprites(cell, "book_020.png").size(), 1u);
    pop->tableCellTouched(pop->table(), cell);
    EXPECT_TRUE(SQLBook::check_book_bookdelete(bookID));
    EXPECT_FALSE(SQLBook::check_book_bookdelete(other));
    EXPECT_EQ(sprites(cell, "book_021.png").size(), 1u);
    pop->tableCellTouched(pop->table(), cell);
    EXPECT_FALSE(SQLBook::check_book_bookdelete(bookID));
    EXPECT_EQ(sprites(cell, "book_020.png").size(), 1u);
}

TEST(BookPopKerning, NearlyFullLinesAreStretchedToTheWidth) {
    struct Case {
        float width, line, character;
        int count;
        float kerning;
        bool fill = false;
    };
    const Case cases[] = {
        {100, 95, 10, 6, 1.0f},          // gap of half a character over five gaps
        {100, 81, 10, 5, 19.0f / 4},     // just under two characters
        {100, 80, 10, 5, 0},             // exactly two characters: left as it is
        {100, 40, 10, 4, 0},             // a short line
        {100, 95, 10, 1, 0},             // a single character has no gap to widen
        {100, 104, 10, 5, -1.0f},        // wider than the area: drawn closer
        {100, 40, 10, 4, 20.0f, true},   // a short line to be filled (the punctuation rule)
        {100, 95, 10, 1, 0, true},       // one character still has no gap
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BookPop::justifyKerning(c.width, c.line, c.character, c.count, c.fill), c.kerning)
            << c.line << " in " << c.width << ", " << c.count << " characters, fill " << c.fill;
}

}   // namespace
