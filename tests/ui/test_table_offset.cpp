// The content offset that puts a row at the top of a table.
#include <gtest/gtest.h>

#include "ui/TableOffset.h"

namespace {

TEST(TableOffset, RowAtTheTopOrLastScreenfulOrAllRows) {
    struct Case {
        float view, cell;
        int count, index;
        float offset;
    };
    const Case cases[] = {
        {450, 100, 10, 1, -550},   // first row at the top
        {450, 100, 10, 6, -50},    // 5 + 4.5 rows still fit below row 6
        {450, 100, 10, 7, 0},      // 6 + 4.5 > 10: the last screenful
        {450, 100, 10, 8, 0},    {450, 100, 10, 10, 0},
        {450, 100, 3, 2, 150},   // all rows fit: the first at the top edge
        {450, 50, 9, 1, 0},      // exactly the view's height: fits
        {450, 100, 0, 1, 450},   // no rows
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(
            TableOffset::calculateTableCellOffsetByCellIdx(c.view, c.cell, c.count, c.view / c.cell, c.index, 1),
            c.offset)
            << c.count << " rows of " << c.cell << ", index " << c.index;
        EXPECT_FLOAT_EQ(TableOffset::forRow(c.view, c.cell, c.count, c.index), c.offset);
    }
}

}   // namespace
