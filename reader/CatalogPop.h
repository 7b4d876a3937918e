// CatalogPop: the chapter list of the catalog, one row per table-of-contents entry (its title
// in the characters chosen for the page) with a separator below it; the chapter being read is in the accent colour and
// scrolled to the top (or the last screenful is shown). A tap on a row (not a scroll) opens the reader there.
#pragma once
#include <string>

#include "engine2d/Node.h"
#include "engine2d/TableView.h"
#include "engine2d/Variant.h"

class CatalogPop : public e2d::Node, public e2d::TableViewDataSource, public e2d::TableViewDelegate {
public:
    CatalogPop() = default;
    static CatalogPop* create_catalogPop_node(const std::string& bookID, int section, float viewHeight);
    bool init_catalogPop(const std::string& bookID, int section, float viewHeight);

    // Data source and delegate.
    ssize_t numberOfCellsInTableView(e2d::TableView* table) override;
    e2d::TableViewCell* tableCellAtIndex(e2d::TableView* table, ssize_t idx) override;
    e2d::Size cellSizeForTable(e2d::TableView* table) override;
    void tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) override;

    float calculateTableCellOffsetByCellIdx(float viewHeight, float cellHeight, int cellCount, float visibleRows,
                                            int index, int base);
    void jumpToTableView(int sectionID);

    e2d::TableView* table() const { return table_; }

private:
    void draw_catalogPop_interval();
    void draw_catalogPop_table();
    std::string wrappedTitle(const std::string& title) const;   // lines joined by "\n"

    std::string bookID_;
    int section_ = 1;
    float viewHeight_ = 0;
    e2d::VariantList rows_;
    float cellWidth_ = 0, rowHeight_ = 0, separatorHeight_ = 0, cellHeight_ = 0;
    float titleWidth_ = 0, titleX_ = 0, titleSize_ = 0;
    std::string titleFont_;
    e2d::TableView* table_ = nullptr;   // owned by the tree
};
