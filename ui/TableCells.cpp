// Table views and rows of the list pop-ups.
#include "ui/TableCells.h"

#include "engine/BookProtocol.h"
#include "ui/Frames.h"
#include "ui/UiElements.h"

// Builds the table of a pop-up and the backgrounds of its rows. A data source gets a cell from
// dequeueOrCreate, passes it to cellBackground or rowOverLine, and fills the layer that comes
// back. Both empty the cell first, so a reused cell shows nothing of its former row.
e2d::TableView* TableCells::addTable(e2d::Node* pop, e2d::TableViewDataSource* source, e2d::TableViewDelegate* delegate,
                                     const e2d::Size& size) {
    if (!pop) return nullptr;
    pop->removeAllChildren();
    e2d::TableView* table = e2d::TableView::create(source, size);
    if (!table) return nullptr;
    table->setDirection(e2d::ScrollView::Direction::VERTICAL);
    table->setPosition(0, 0);
    table->setDelegate(delegate);
    table->setVerticalFillOrder(e2d::TableView::VerticalFillOrder::TOP_DOWN);
    pop->addChild(table);
    // Loaded last, once direction, delegate and fill order are set.
    table->reloadData();
    return table;
}

e2d::TableViewCell* TableCells::dequeueOrCreate(e2d::TableView* table) {
    // Without a table, or with no cell to reuse, a new cell is made.
    e2d::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    return cell ? cell : e2d::TableViewCell::create();
}

e2d::LayerColor* TableCells::cellBackground(e2d::TableViewCell* cell, const std::string& popName,
                                            const e2d::Size& cellSize) {
    if (!cell) return nullptr;
    cell->removeAllChildren();
    e2d::LayerColor* layer = UiElements::layer(cellSize.width, cellSize.height, 0, 0);
    if (!layer) return nullptr;
    layer->setName(popName + "@LayerColor");
    cell->addChild(layer);
    e2d::Sprite* back = UiElements::addFillingSprite(layer, DefaultFrames::kWhite);
    if (back) back->setName(popName + "@Sprite");
    return layer;
}

e2d::LayerColor* TableCells::rowOverLine(e2d::TableViewCell* cell, const std::string& popName, float width,
                                         float rowHeight, float lineHeight) {
    e2d::LayerColor* row = cellBackground(cell, popName, e2d::Size(width, rowHeight));
    if (!row) return nullptr;
    row->setPosition(0, lineHeight);
    if (e2d::LayerColor* line = UiElements::layer(width, lineHeight, 0, 0)) {
        // Must follow cellBackground, which removes every child of the cell.
        cell->addChild(line);
        UiElements::addFillingSprite(line, DefaultFrames::kLine, BookProtocol::Book_Folivra_color_cfcfcf());
    }
    return row;
}
