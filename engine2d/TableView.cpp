/*
 * Turns a list of cell heights into running sums (starts_) and uses them for placing, hit-testing
 * and culling cells. reloadData() builds the sums and sets the container's size and offset;
 * onScrolled() then searches them for the visible range, recycling cells outside it before placing
 * new ones. A cell is either in used_, owned through the container, or in freed_, owned by the
 * queue's own reference. The touch handlers share touchedCell_, which recycle() also clears, so it
 * does not outlive the cell's place in the list.
 */
#include "TableView.h"

#include <algorithm>

#include "engine2d/Touch.h"

namespace e2d {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new TableView();
    if (!table->initWithViewSize(viewSize)) {
        delete table;
        return nullptr;
    }
    table->setDataSource(dataSource);
    table->autorelease();
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize) {
    if (!ScrollView::initWithViewSize(viewSize, nullptr)) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

TableView::~TableView() {
    // Only queued cells hold a reference of the table's own; those in used_ belong to the
    // container as its children.
    for (TableViewCell* cell : freed_) cell->release();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    // Kept here as well as in the base class, because the cell callbacks need the derived type.
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

float TableView::scrollStep() const {
    return cellSizes_.empty() || cellSizes_[0].height <= 0 ? ScrollView::scrollStep() : cellSizes_[0].height;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    // Before the first load there is nothing to lay out, and reloadData() will pick the starting
    // offset for the order set by then.
    if (loaded_) reloadData();
}

void TableView::reloadData() {
    while (!used_.empty()) recycle(used_.back());
    cellSizes_.clear();
    // One entry more than there are cells: heights 40, 60 and 50 give 0, 40, 100, 150. Cell i
    // spans starts_[i] to starts_[i + 1], and the last entry is the content height, 0 for an empty
    // list.
    starts_.assign(1, 0.0f);
    ssize_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    for (ssize_t i = 0; i < count; ++i) {
        cellSizes_.push_back(dataSource_->tableCellSizeForIndex(this, i));
        starts_.push_back(starts_.back() + cellSizes_.back().height);
    }
    // Must precede the offset work below, since the permitted offsets depend on the content
    // height.
    getContainer()->setContentSize(Size(getViewSize().width, starts_.back()));
    // The first load starts at the first cell; later loads keep the offset (clamped).
    Vec2 offset = getContentOffset();
    if (!loaded_) offset = fillOrder_ == VerticalFillOrder::TOP_DOWN ? minContainerOffset() : Vec2();
    loaded_ = true;
    setContentOffset(offset);
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const {
    if (idx < 0 || idx >= numberOfCells()) return Vec2();
    if (fillOrder_ == VerticalFillOrder::BOTTOM_UP) return Vec2(0, starts_[idx]);
    // Top-down distances run from the top while the container's y runs up from the bottom. With
    // starts 0, 40, 100, 150, cell 0 sits at 150 - 40 = 110 and cell 2 at 0.
    return Vec2(0, starts_.back() - starts_[idx + 1]);
}

ssize_t TableView::indexFromContainerPoint(const Vec2& point) const {
    float total = starts_.empty() ? 0 : starts_.back();
    if (point.x < 0 || point.x > getContainer()->getContentSize().width) return -1;
    if (point.y < 0 || point.y > total || numberOfCells() == 0) return -1;
    float d = fillOrder_ == VerticalFillOrder::TOP_DOWN ? total - point.y : point.y;
    // The last start not beyond d is the cell's own. With starts 0, 40, 100, 150, d = 40 gives
    // cell 1, so a shared border belongs to the cell farther from the fill edge; d = 150 gives 3,
    // which the clamp brings back to cell 2.
    ssize_t idx = ssize_t(std::upper_bound(starts_.begin(), starts_.end(), d) - starts_.begin()) - 1;
    return std::clamp<ssize_t>(idx, 0, numberOfCells() - 1);
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    for (TableViewCell* cell : used_)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    TableViewCell* cell = freed_.back();
    freed_.pop_back();
    // The caller has to add the cell to a parent or retain it before the pool is drained.
    cell->autorelease();   // the queue's reference goes to the pool
    return cell;
}

void TableView::updateCellAtIndex(ssize_t idx) {
    if (idx < 0 || idx >= numberOfCells() || !dataSource_) return;
    if (TableViewCell* cell = cellAtIndex(idx)) recycle(cell);
    placeCell(idx);
}

void TableView::recycle(TableViewCell* cell) {
    // Done while the cell still has its index and parent, so the delegate can tell which row loses
    // its highlight.
    if (cell == touchedCell_) unhighlight();
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    used_.erase(std::remove(used_.begin(), used_.end(), cell), used_.end());
    // Retained before removeChild(), which may drop the last other reference. dequeueCell() or the
    // destructor gives this one up.
    cell->retain();
    freed_.push_back(cell);
    cell->reset();
    if (cell->getParent()) cell->getParent()->removeChild(cell, true);
}

void TableView::placeCell(ssize_t idx) {
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (!cell) return;
    cell->setIdx(idx);
    // With the anchor at the bottom left, the position is the corner that offsetFromIndex()
    // returns.
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setContentSize(cellSizes_[idx]);
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->getParent()->removeChild(cell, false);
        getContainer()->addChild(cell);
    }
    // A data source may return a cell that is already placed; a second entry would make
    // onScrolled() recycle it twice.
    if (std::find(used_.begin(), used_.end(), cell) == used_.end()) used_.push_back(cell);
}

// Keeps exactly the cells that overlap the view: recycles the others first, so the data
// source can reuse them for the cells that come into view.
void TableView::onScrolled() {
    if (!dataSource_ || cellSizes_.empty()) return;
    float total = starts_.back(), view = getViewSize().height, offset = getContentOffset().y;
    // lo and hi are the view's edges as distances from the fill edge. Top-down with content 150,
    // view 80 and offset -70 gives 0 to 80; offset 0 gives 70 to 150.
    float lo = fillOrder_ == VerticalFillOrder::TOP_DOWN ? total + offset - view : -offset;
    float hi = lo + view;
    ssize_t n = numberOfCells();
    ssize_t first = ssize_t(std::upper_bound(starts_.begin(), starts_.end(), lo) - starts_.begin()) - 1;
    // lower_bound here and upper_bound above leave out cells that merely touch an edge. With
    // starts 0, 40, 100, 150, a view from 40 to 100 gives first = last = 1.
    ssize_t last = ssize_t(std::lower_bound(starts_.begin(), starts_.end(), hi) - starts_.begin()) - 1;
    first = std::max<ssize_t>(first, 0);
    last = std::min<ssize_t>(last, n - 1);

    // Collected first because recycle() erases from used_, which would invalidate the loop over
    // it.
    std::vector<TableViewCell*> gone;
    for (TableViewCell* cell : used_)
        if (cell->getIdx() < first || cell->getIdx() > last) gone.push_back(cell);
    for (TableViewCell* cell : gone) recycle(cell);
    for (ssize_t idx = first; idx <= last; ++idx)
        if (!cellAtIndex(idx)) placeCell(idx);
}

void TableView::onTouchBeganInside(Touch* touch) {
    touchedCell_ = nullptr;
    Vec2 p = getContainer()->convertToNodeSpace(touch->getLocation());
    // A point outside the cells yields -1, which matches no placed cell, since placeCell() gives
    // each its real index.
    TableViewCell* cell = cellAtIndex(indexFromContainerPoint(p));
    if (!cell) return;
    touchedCell_ = cell;
    if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
}

void TableView::onTouchDragStarted(Touch*) { unhighlight(); }

void TableView::unhighlight() {
    TableViewCell* cell = touchedCell_;
    // Cleared before the callback, so a nested call cannot report the same cell twice.
    touchedCell_ = nullptr;
    if (cell && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

// The delegate may reload or remove the table; both it and the cell stay alive until the
// callbacks returned, and nothing of the table is touched after them.
void TableView::onTouchFinished(Touch*, bool cancelled) {
    TableViewCell* cell = touchedCell_;
    touchedCell_ = nullptr;
    // Also the way out after a drag or after the touched cell was recycled, as both have cleared
    // touchedCell_.
    if (!cell || !tableDelegate_) return;
    TableViewDelegate* delegate = tableDelegate_;
    // A cancelled touch still removes the highlight but does not count as a tap.
    bool tap = !cancelled && !isTouchMoved();
    retain();
    cell->retain();
    delegate->tableCellUnhighlight(this, cell);
    if (tap) delegate->tableCellTouched(this, cell);
    cell->release();
    release();
}

}   // namespace e2d
