// Table offset of a row.
#include "ui/TableOffset.h"

// Computes the scroll offset that brings a row to the top of a table, stopping at the last
// screenful.
float TableOffset::calculateTableCellOffsetByCellIdx(float viewHeight, float cellHeight, int cellCount,
                                                     float visibleRows, int index, int base) {
    float total = float(cellCount) * cellHeight;
    if (total <= viewHeight) return viewHeight - total;
    if (float(index - base) + visibleRows > float(cellCount)) return 0;
    // With 10 cells of 100, a view of 400, index 3 and base 1: -(10 - 6) x 100 = -400.
    return -(float(cellCount) - (float(index) + visibleRows - float(base))) * cellHeight;
}

float TableOffset::forRow(float viewHeight, float cellHeight, int cellCount, int index) {
    if (cellHeight <= 0) return 0;
    return calculateTableCellOffsetByCellIdx(viewHeight, cellHeight, cellCount, viewHeight / cellHeight, index, 1);
}
