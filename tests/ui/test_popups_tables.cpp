// Hosting pop-ups by name, and a table pop-up built by the shared table pattern.
#include "UiFixture.h"
#include "ui/PopupHost.h"
#include "ui/TableCells.h"
#include "ui/TableOffset.h"

namespace {

using PopupTest = UiTest;

// Follows the flag that the caller lends to the host: opening names the node, adds it and sets the
// flag, closing finds it by that name, removes it and clears the flag.
TEST_F(PopupTest, OpenAndCloseByNameWithTheFlag) {
    e2d::Scene* screen = runScene();
    bool quitOpen = false, overlayOpen = false;
    e2d::Node* quit = e2d::Node::create();
    // Set to the middle on purpose, so the check for (0, 0) below proves that open resets the
    // anchor.
    quit->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    PopupHost::open(screen, quit, "BookSelf@QuitPop", quitOpen);
    PopupHost::open(screen, e2d::Node::create(), "BookChapter@AdjustPop", overlayOpen, 999);
    EXPECT_TRUE(quitOpen);
    EXPECT_EQ(screen->getChildByName("BookSelf@QuitPop"), quit);
    EXPECT_EQ(quit->getAnchorPoint(), e2d::Vec2(0, 0));
    EXPECT_EQ(screen->getChildByName("BookChapter@AdjustPop")->getLocalZOrder(), 999);

    PopupHost::close(screen, "BookSelf@QuitPop", quitOpen);
    EXPECT_FALSE(quitOpen);
    EXPECT_EQ(screen->getChildByName("BookSelf@QuitPop"), nullptr);

    // A pop-up that could not be made leaves the flag false, so the screen does not take itself to
    // be covered.
    bool failed = false;
    PopupHost::open(screen, nullptr, "BookSelf@ManagePop", failed);
    EXPECT_FALSE(failed);
}

// Ten rows of 50 in a 200 x 250 list, each row built by the shared cell pattern.
class ListPop : public e2d::Node, public e2d::TableViewDataSource, public e2d::TableViewDelegate {
public:
    static constexpr float kCell = 50;
    ListPop() = default;
    ssize_t numberOfCellsInTableView(e2d::TableView*) override { return 10; }
    e2d::Size cellSizeForTable(e2d::TableView*) override { return e2d::Size(200, kCell); }
    // Rebuilds the row whether the cell is new or reused, and tags it with its index.
    e2d::TableViewCell* tableCellAtIndex(e2d::TableView* table, ssize_t idx) override {
        e2d::TableViewCell* cell = TableCells::dequeueOrCreate(table);
        e2d::LayerColor* row = TableCells::cellBackground(cell, "ListPop", e2d::Size(200, kCell));
        row->setTag(int(idx));
        return cell;
    }
    // Ignores a touch that scrolled the list, so only real taps are recorded.
    void tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) override {
        if (!TableCells::wasScrolled(table)) touched.push_back(int(cell->getIdx()));
    }
    std::vector<int> touched;
};

using TableTest = UiTest;

TEST_F(TableTest, OffsetOfARowShowsItAtTheTop) {
    e2d::Scene* scene = runScene();
    auto* pop = new ListPop();
    pop->init();
    // Hands the reference from new to the pool; the scene holds its own once the pop-up is added.
    pop->autorelease();
    pop->setContentSize(e2d::Size(200, 250));
    scene->addChild(pop);
    pop->addChild(e2d::Node::create());   // replaced by the table step
    // The pop-up is parent, data source and delegate at once.
    e2d::TableView* table = TableCells::addTable(pop, pop, pop, e2d::Size(200, 250));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(pop->getChildrenCount(), 1u);

    struct Case {
        int index;     // 1-based row wanted at the top
        int topCell;   // 0-based cell seen at the top edge
    };
    // Five of the ten rows fit. Rows 1 and 4 can be brought to the top with offsets -250 and -100,
    // but row 9 would leave a gap below, so the offset stops at 0 and cell 5 is on top.
    for (const Case& c : {Case{1, 0}, Case{4, 3}, Case{9, 5}}) {
        table->setContentOffset(e2d::Vec2(0, TableOffset::forRow(250, ListPop::kCell, 10, c.index)), false);
        frames(1);
        // Takes a point 1 below the top edge and subtracts the scroll offset to get container
        // coordinates: for row 4 that is 249 + 100 = 349, which lies in cell 3.
        ssize_t top =
            table->indexFromContainerPoint(table->convertToNodeSpace(e2d::Vec2(100, 249)) - table->getContentOffset());
        EXPECT_EQ(top, c.topCell) << "index " << c.index;
    }
    // The offset is still 0 from the last case, so this tap lands in cell 5.
    tap(100, 230);   // the top row of the last screenful
    EXPECT_EQ(pop->touched, (std::vector<int>{5}));
}

}   // namespace
