// TableOffset: the content offset that puts one row of a table at its top edge, shared by
// the table pop-ups (each exposes calculateTableCellOffsetByCellIdx as a member that forwards
// here). With total = cell count x cell height:
//   total > view height and (index - base) + visible rows > cell count:  0 (last screenful)
//   total > view height otherwise:  -(cell count - (index + visible rows - base)) x cell height
//   total <= view height:           view height - total (all rows, the first at the top)
// Callers pass visible rows = view height / cell height (not rounded) and base 1.
#pragma once

class TableOffset {
public:
    static float calculateTableCellOffsetByCellIdx(float viewHeight, float cellHeight, int cellCount, float visibleRows,
                                                   int index, int base);
    // The usual call: visible rows from the sizes, base 1. 0 rows high cells answer 0.
    static float forRow(float viewHeight, float cellHeight, int cellCount, int index);
};
