// A scrolling list of cells in one column, fed by a data source. Only the cells that are at
// least partly visible exist as children of the container; a cell scrolled out is removed
// (with clean-up) and kept in a reuse queue that dequeueCell() hands back to the data source.
//
// Offsets follow ScrollView: the container's position relative to the view's bottom left,
// within [view height - content height, 0]. With the top-down fill order, offset
// view height - content height shows the first cell at the top edge and offset 0 the last
// screenful. The first reloadData() shows the first cell at the top (bottom-up: offset 0);
// later reloads keep the offset, clamped to the new content.
//
// Touch: a touch that begins on a cell highlights it; when it ends without having moved
// (see ScrollView::isTouchMoved) the delegate's tableCellTouched runs. A touch that dragged
// the list unhighlights the cell and is no cell touch. The wheel and the arrow keys move the
// list a row at a time (ScrollView).
#pragma once
#include <sys/types.h>

#include <vector>

#include "engine2d/ScrollView.h"

namespace e2d {

class TableView;

// One row. The data source builds its content; the table sets its index, position and size.
class TableViewCell : public Node {
public:
    static TableViewCell* create();
    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    void reset() { idx_ = -1; }

protected:
    TableViewCell() = default;

private:
    ssize_t idx_ = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    // The size of one cell; by default every cell has cellSizeForTable's size.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView*) { return Size(); }
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // The data source is not retained (it usually owns the table). Call reloadData() to fill.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithViewSize(const Size& viewSize);

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate);   // not retained
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Recycles every cell, asks the data source again for count and sizes, and rebuilds the
    // visible cells.
    void reloadData();
    void updateCellAtIndex(ssize_t idx);             // asks the data source again for one visible cell
    TableViewCell* dequeueCell();                    // a recycled cell (autoreleased), or nullptr
    TableViewCell* cellAtIndex(ssize_t idx) const;   // a visible cell, or nullptr
    ssize_t numberOfCells() const { return ssize_t(cellSizes_.size()); }
    // Index of the cell under a point of the container (container coordinates); -1 if none.
    ssize_t indexFromContainerPoint(const Vec2& point) const;
    Vec2 offsetFromIndex(ssize_t idx) const;   // bottom-left corner of a cell in the container
    float scrollStep() const override;         // the first cell's height (a row)

    ~TableView() override;

protected:
    TableView() = default;
    void onScrolled() override;
    void onTouchBeganInside(Touch* touch) override;
    void onTouchDragStarted(Touch* touch) override;
    void onTouchFinished(Touch* touch, bool cancelled) override;

private:
    void recycle(TableViewCell* cell);
    void placeCell(ssize_t idx);
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
    std::vector<Size> cellSizes_;
    std::vector<float> starts_;              // distance of each cell from the fill edge, +1 entry
    std::vector<TableViewCell*> used_;       // visible cells, children of the container
    std::vector<TableViewCell*> freed_;      // retained, detached
    TableViewCell* touchedCell_ = nullptr;   // highlighted; a child of the container
    bool loaded_ = false;
};

}   // namespace e2d
