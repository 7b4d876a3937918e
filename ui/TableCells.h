// TableCells: the table pattern of the list pop-ups.
//   table step   empty the pop-up; a vertical, top-down table view of the pop-up's size at
//                (0, 0) with the pop-up as data source and delegate; loaded at once
//   cell         a reused or new cell, emptied, holding a transparent layer "<Pop>@LayerColor"
//                of the cell's size with "default_001.png" filling it as "<Pop>@Sprite"; the
//                row's elements go into that layer (returned)
//   row over a line  the same background layer of a row's height, above a separator line
//                (cfcfcf) at the foot of the cell (the shelf's lists)
#pragma once
#include <string>

#include "engine2d/LayerColor.h"
#include "engine2d/TableView.h"

class TableCells {
public:
    // Removes every child of `pop`, adds the table and reloads it. nullptr if it cannot be made.
    static e2d::TableView* addTable(e2d::Node* pop, e2d::TableViewDataSource* source, e2d::TableViewDelegate* delegate,
                                    const e2d::Size& size);
    // A cell to fill for the table: a reused one, or a new one.
    static e2d::TableViewCell* dequeueOrCreate(e2d::TableView* table);
    // Empties `cell` and adds the row background; answers the layer the row is built in.
    // True when the touch that ended on a cell scrolled the table: not a cell touch.
    static bool wasScrolled(e2d::TableView* table) { return table && table->isTouchMoved(); }
    static e2d::LayerColor* cellBackground(e2d::TableViewCell* cell, const std::string& popName,
                                           const e2d::Size& cellSize);
    // The cell is width x (rowHeight + lineHeight): the line at its foot, the row above it.
    static e2d::LayerColor* rowOverLine(e2d::TableViewCell* cell, const std::string& popName, float width,
                                        float rowHeight, float lineHeight);
};
