// The table view: offsets, visible cells and reuse, drag versus tap, clipping. Touches go
// through the director's event dispatcher into a running scene on a headless view.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/EventListener.h"
#include "engine2d/GLView.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Scene.h"
#include "engine2d/TableView.h"
#include "tests/engine2d/EngineFixture.h"

using namespace e2d;

namespace {

// The view is 4.5 rows high and spans world y 100 to 550. With ten rows the content is 1000 high,
// so offsets run from 450 - 1000 = -550 to 0.
constexpr float kViewW = 480, kViewH = 450, kRowH = 100, kTableY = 100;

// Ten rows of 100 (or as many as `rows`); every cell holds a red layer that fills it.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // Tests change this count and then call reloadData(), so that the table lays itself out for
    // the new number of rows.
    ssize_t rows = 10;
    // Counts only cells made because none could be dequeued, which lets the reuse test bound it.
    int created = 0;
    std::vector<ssize_t> touched, highlighted, unhighlighted;
    std::function<void(TableView*)> onTouched;

    ssize_t numberOfCellsInTableView(TableView*) override { return rows; }
    Size cellSizeForTable(TableView*) override { return Size(kViewW, kRowH); }
    // Asks the table for a used cell first and creates one only when it gets null. The index is
    // ignored, since all rows look the same.
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        // A dequeued cell still carries the layer from its earlier use. Without this, one more
        // layer would pile up with each reuse.
        cell->removeAllChildren();
        cell->addChild(LayerColor::create(Color4B(255, 0, 0, 255), kViewW, kRowH));
        return cell;
    }
    void tableCellTouched(TableView* table, TableViewCell* cell) override {
        EXPECT_FALSE(table->isTouchMoved());
        touched.push_back(cell->getIdx());
        // This stays the last statement, because the callback may remove the table, after which
        // neither `table` nor `cell` should be used.
        if (onTouched) onTouched(table);
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { highlighted.push_back(cell->getIdx()); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { unhighlighted.push_back(cell->getIdx()); }
};

class TableViewTest : public EngineTest {
protected:
    TableViewTest() : EngineTest(480, 800) {}
    // The base set-up and a running scene come first. The table is loaded last, once its fill
    // order, delegate, position and parent are set, so the first layout already uses them.
    void SetUp() override {
        EngineTest::SetUp();
        director = Director::getInstance();
        scene = run();
        table = TableView::create(&rows, Size(kViewW, kViewH));
        table->setDirection(ScrollView::Direction::VERTICAL);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
        table->setDelegate(&rows);
        table->setPosition(0, kTableY);
        scene->addChild(table);
        table->reloadData();
    }
    // `rows` is a member and is destroyed only after this returns, so a table released by the base
    // tear-down or by the drain can still reach its data source and delegate.
    void TearDown() override {
        EngineTest::TearDown();
        AutoreleasePool::drain();
    }

    // Indices of the cells that exist, sorted; checks each is a child of the container.
    std::vector<ssize_t> liveCells() const {
        std::vector<ssize_t> out;
        for (Node* child : table->getContainer()->getChildren())
            if (auto* cell = dynamic_cast<TableViewCell*>(child)) out.push_back(cell->getIdx());
        // The order of the container's children need not follow the row index, so sort before
        // comparing with range().
        std::sort(out.begin(), out.end());
        return out;
    }
    // Both ends are included: range(0, 4) gives five indices.
    static std::vector<ssize_t> range(ssize_t first, ssize_t last) {
        std::vector<ssize_t> out;
        for (ssize_t i = first; i <= last; ++i) out.push_back(i);
        return out;
    }
    // Local y points up, so a cell's top edge is at y = kRowH and its bottom edge at 0. Call these
    // two only for a row that has a cell at the current offset, since the result of cellAtIndex()
    // is used directly.
    float cellTop(ssize_t idx) const { return table->cellAtIndex(idx)->convertToWorldSpace(Vec2(0, kRowH)).y; }
    float cellBottom(ssize_t idx) const { return table->cellAtIndex(idx)->convertToWorldSpace(Vec2(0, 0)).y; }

    Director* director = nullptr;
    Scene* scene = nullptr;
    TableView* table = nullptr;
    Rows rows;
};

TEST_F(TableViewTest, FirstLoadShowsTheFirstRowAtTheTop) {
    // 450 - 1000 = -550: the content's bottom lies 550 below the view's bottom, which brings the
    // top edges together.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, kViewH - 10 * kRowH);
    EXPECT_EQ(liveCells(), range(0, 4));
    EXPECT_FLOAT_EQ(cellTop(0), kTableY + kViewH);
}

TEST_F(TableViewTest, OffsetsAreClampedAndChooseTheVisibleRows) {
    struct Case {
        float offset, shown;
        ssize_t first, last;
    };
    // At offset -y the view shows content y to y + 450, and row k covers 1000 - 100(k+1) to 1000 -
    // 100k. For -300 that is 300 to 750: it starts with row 6 (300 to 400) and ends inside row 2
    // (700 to 800), so rows 2 to 6 have cells.
    const Case cases[] = {
        {-550, -550, 0, 4},                        // first row at the top edge
        {0, 0, 5, 9},                              // the last screenful: last row at the bottom edge
        {-300, -300, 2, 6},  {-525, -525, 0, 4},   // row 0 sticks out above the view by 25, row 4 below it
        {-1000, -550, 0, 4},                       // clamped
        {200, 0, 5, 9},                            // clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        table->setContentOffset(Vec2(0, c.offset));
        EXPECT_FLOAT_EQ(table->getContentOffset().y, c.shown);
        EXPECT_EQ(liveCells(), range(c.first, c.last));
    }
    // The loop ended at offset 0, where only rows 5 to 9 have cells, so row 0 has to be scrolled
    // back in before its edge can be asked for.
    table->setContentOffset(Vec2(0, -550));
    EXPECT_FLOAT_EQ(cellTop(0), kTableY + kViewH);
    table->setContentOffset(Vec2(0, 0));
    EXPECT_FLOAT_EQ(cellBottom(9), kTableY);
    EXPECT_FLOAT_EQ(cellTop(5), kTableY + kViewH + 50);   // half of row 5 is outside
}

TEST_F(TableViewTest, ShortContentSitsAtTheTopEdge) {
    // Three rows are 300 high in a view of 450, so the only offset left is 450 - 300 = 150. It is
    // positive: the content's bottom stands above the view's bottom.
    rows.rows = 3;
    table->reloadData();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, kViewH - 3 * kRowH);
    table->setContentOffset(Vec2(0, 0));   // nothing to scroll
    EXPECT_FLOAT_EQ(table->getContentOffset().y, kViewH - 3 * kRowH);
    EXPECT_EQ(liveCells(), range(0, 2));
    EXPECT_FLOAT_EQ(cellTop(0), kTableY + kViewH);

    rows.rows = 0;
    table->reloadData();
    EXPECT_TRUE(liveCells().empty());
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetClamped) {
    // With 20 rows the lowest offset becomes 450 - 2000 = -1550, so -300 remains valid and is
    // kept. The rows shown at it do change, from 2 to 6 into 12 to 16, because offsets are
    // measured from the content's bottom.
    table->setContentOffset(Vec2(0, -300));
    rows.rows = 20;
    table->reloadData();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -300);

    // A list that grows at its end: offset old height - new height keeps the rows in place.
    rows.rows = 10;
    table->reloadData();
    table->setContentOffset(Vec2(0, 0));
    float before = cellBottom(9);
    rows.rows = 20;
    table->reloadData();
    // 1000 - 2000 = -1000 shows content y 1000 to 1450. Row 9 of 20 covers 1000 to 1100, so its
    // bottom is again at the view's bottom edge, as it was with ten rows at offset 0.
    table->setContentOffset(Vec2(0, 10 * kRowH - 20 * kRowH));
    EXPECT_EQ(liveCells(), range(5, 9));
    EXPECT_FLOAT_EQ(cellBottom(9), before);
    rows.rows = 6;
    table->reloadData();
    // Six rows are 600 high, so the old offset of -1000 is clamped to 450 - 600 = -150.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, kViewH - 6 * kRowH);
}

TEST_F(TableViewTest, CellsAreReusedWhileScrolling) {
    std::set<TableViewCell*> distinct;
    auto check = [&] {
        std::vector<ssize_t> live = liveCells();
        // Six cells are needed when both edges cut a row: at offset -475 the view shows content y
        // 475 to 925, with 25 of row 0, all of rows 1 to 4 and 25 of row 5.
        EXPECT_LE(live.size(), 6u);
        EXPECT_TRUE(std::adjacent_find(live.begin(), live.end()) == live.end()) << "duplicate index";
        for (Node* child : table->getContainer()->getChildren()) distinct.insert(static_cast<TableViewCell*>(child));
    };
    // Steps of 7 down and 13 back up do not divide the row height, so rows cross the edges at many
    // different positions in both directions.
    for (float y = -550; y <= 0; y += 7) {
        table->setContentOffset(Vec2(0, y));
        check();
    }
    for (float y = 0; y >= -550; y -= 13) {
        table->setContentOffset(Vec2(0, y));
        check();
    }
    EXPECT_LE(rows.created, 6) << "4.5 rows visible: at most 6 cells at once";
    // The pointers seen in the container match the number of cells created: all of them were shown
    // at some check and none came from elsewhere.
    EXPECT_EQ(int(distinct.size()), rows.created);
    AutoreleasePool::drain();
    EXPECT_LE(liveCells().size(), 6u);
}

TEST_F(TableViewTest, TapTouchesACellButADragDoesNot) {
    // Offset -550: row k spans world y [450 - 100(k+1), 450 - 100k] + 100.
    const float row2 = kTableY + kViewH - 250;
    // Row 2 spans world y 250 to 350 and the touch starts in its middle, at 300. The jitter must
    // neither scroll the table nor turn the tap into a drag.
    drag({{240, row2}, {243, row2 + 3}, {243, row2 + 3}});   // jitter below the threshold
    EXPECT_EQ(rows.touched, std::vector<ssize_t>{2});
    EXPECT_EQ(rows.highlighted, std::vector<ssize_t>{2});
    EXPECT_EQ(rows.unhighlighted, std::vector<ssize_t>{2});
    EXPECT_FALSE(table->isTouchMoved());
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -550);

    rows.touched.clear();
    // The last point is repeated so that the touch ends where its last move was. Moving up by 60
    // raises the offset from -550 to -490.
    drag({{240, row2}, {240, row2 + 30}, {240, row2 + 60}, {240, row2 + 60}});
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_TRUE(table->isTouchMoved());
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -490) << "the content follows the finger";

    // A drag whose end point is reported only by the end event still counts as a drag.
    drag({{240, row2}, {240, row2 + 40}});
    // This drag starts from the -490 left by the one before, and 40 up gives -450.
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -450);
}

TEST_F(TableViewTest, ClaimsOnlyTouchesInsideItsViewAndSwallowsThem) {
    int beneath = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++beneath;
        return true;
    };
    // The listener belongs to the scene, which lies beneath its child, the table. It therefore
    // hears a touch only if the table does not swallow it.
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    drag({{240, 300}, {240, 300}});   // inside the table
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(rows.touched.size(), 1u);
    // The touch moves into the table at y 200, but it began outside at y 50. The table claims a
    // touch at its start, so it does not scroll.
    drag({{240, 50}, {240, 200}, {240, 200}});   // below the table: not its touch
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(rows.touched.size(), 1u);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -550);
}

TEST_F(TableViewTest, DelegateMayRemoveTheTableFromItsTouchCallback) {
    rows.onTouched = [](TableView* t) { t->removeFromParent(); };
    table = nullptr;   // the scene holds the only reference
    // The scene's reference is dropped while the table is still handling this touch, so that
    // handling has to survive the removal.
    drag({{240, 300}, {240, 300}});
    EXPECT_EQ(rows.touched.size(), 1u);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(TableViewTest, DrawingIsClippedToTheView) {
    // Row 0 now reaches up to world y 575 and row 4 down to 75. The probes at 560 and 90 would hit
    // red if the cells were drawn unclipped.
    table->setContentOffset(Vec2(0, -525));   // rows 0 and 4 stick out by 25 at either end
    director->drawScene();
    GLView* view = director->getOpenGLView();
    // World y counts from the bottom and pixel rows from the top, so world y 540 is read from row
    // 800 - 540 = 260.
    auto red = [&](float worldY) { return view->readPixel(240, int(800 - worldY)).r == 255; };
    EXPECT_TRUE(red(kTableY + kViewH - 10));
    EXPECT_FALSE(red(kTableY + kViewH + 10));
    EXPECT_TRUE(red(kTableY + 10));
    EXPECT_FALSE(red(kTableY - 10));
}

}   // namespace

TEST_F(TableViewTest, KeysAndTheWheelScrollByARowOrAScreenful) {
    using Key = EventKeyboard::KeyCode;
    EventDispatcher* d = director->getEventDispatcher();
    // The table ends at world y 550, so y 300 is inside it and y 600 is 50 above it.
    const Vec2 inside(100, kTableY + 200), outside(100, kTableY + kViewH + 50);
    struct Step {
        const char* what;
        std::function<void()> act;
        float offset;   // after the step; the first row at the top is -550, the last screenful 0
    };
    // The steps build on each other: an expected offset depends on where the step before left the
    // table, so they cannot be reordered alone. Down and up move by one row of 100, page keys by
    // the view's 450, and the result is clamped: page down from -350 would reach 100 and stops at
    // 0.
    const Step steps[] = {
        {"down", [&] { d->handleKey(Key::KEY_DOWN_ARROW, true); }, -450},
        {"release does nothing", [&] { d->handleKey(Key::KEY_DOWN_ARROW, false); }, -450},
        {"two repeats",
         [&] {
             d->handleKey(Key::KEY_DOWN_ARROW, true, 0, true);
             d->handleKey(Key::KEY_DOWN_ARROW, true, 0, true);
         },
         -250},
        {"up", [&] { d->handleKey(Key::KEY_UP_ARROW, true); }, -350},
        {"page down: the view's height", [&] { d->handleKey(Key::KEY_PG_DOWN, true); }, 0},
        {"page down at the end", [&] { d->handleKey(Key::KEY_PG_DOWN, true); }, 0},
        {"page up", [&] { d->handleKey(Key::KEY_PG_UP, true); }, -450},
        {"home", [&] { d->handleKey(Key::KEY_HOME, true); }, -550},
        {"up at the top", [&] { d->handleKey(Key::KEY_UP_ARROW, true); }, -550},
        {"end", [&] { d->handleKey(Key::KEY_END, true); }, 0},
        {"wheel away from the user", [&] { d->handleWheel(inside, 0, 1); }, -100},
        {"wheel two notches towards the user", [&] { d->handleWheel(inside, 0, -2); }, 0},
        {"wheel three notches away", [&] { d->handleWheel(inside, 0, 3); }, -300},
        {"wheel outside the list", [&] { d->handleWheel(outside, 0, 5); }, -300},
        {"other keys",
         [&] {
             d->handleKey(Key::KEY_SPACE, true);
             d->handleKey(Key::KEY_LEFT_ARROW, true);
         },
         -300},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_FLOAT_EQ(table->getContentOffset().y, s.offset);
    }
    EXPECT_TRUE(rows.touched.empty()) << "scrolling is no cell touch";
}

TEST_F(TableViewTest, TheListOnTopTakesTheKeysAndEachListTheWheelOverIt) {
    Rows otherRows;
    TableView* top = TableView::create(&otherRows, Size(kViewW, 200));
    top->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    // The second table starts at y 560, just clear of the first one's top edge at 550. It is "on
    // top" by being added later, not by covering the other.
    top->setPosition(0, kTableY + kViewH + 10);   // above the first one, drawn after it
    scene->addChild(top);
    top->reloadData();
    float topStart = top->getContentOffset().y, start = table->getContentOffset().y;
    std::vector<int> heard;
    auto* below = EventListenerMouse::create();
    // Sits on the scene beneath both lists and records only wheel events that neither of them
    // takes.
    below->onMouseScroll = [&](EventMouse* e) { heard.push_back(int(e->getScrollY())); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);

    director->getEventDispatcher()->handleKey(EventKeyboard::KeyCode::KEY_DOWN_ARROW, true);
    EXPECT_FLOAT_EQ(top->getContentOffset().y, topStart + kRowH);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, start) << "the key stops at the list on top";

    // World y 200 is inside the first table, so the wheel goes there by position, although the key
    // before it went to the other list.
    director->getEventDispatcher()->handleWheel(Vec2(100, kTableY + 100), 0, -1);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, start + kRowH) << "the wheel scrolls the list under the pointer";
    EXPECT_FLOAT_EQ(top->getContentOffset().y, topStart + kRowH);
    EXPECT_TRUE(heard.empty()) << "and goes no further";
    director->getEventDispatcher()->handleWheel(Vec2(100, 20), 0, 1);   // below both lists
    EXPECT_EQ(heard, (std::vector<int>{1}));
}
