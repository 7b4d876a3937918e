// CategoryPop: the table of store categories in the category screen: icon, display name and
// arrow per row. A touch opens the category's book list through the current BookCategory.
#pragma once
#include <sys/types.h>

#include <string>

#include "engine2d/Node.h"
#include "engine2d/TableView.h"
#include "engine2d/Variant.h"

namespace e2d {
class SpriteFrameCache;
}

class CategoryPop : public e2d::Node, public e2d::TableViewDataSource, public e2d::TableViewDelegate {
public:
    CategoryPop() = default;

    static CategoryPop* create_categoryPop_node(float width, float height, int position);
    bool init_categoryPop(float width, float height, int position);

    void draw_categoryPop_interval();
    void draw_categoryPop_table();
    void jumpToBookClassified(const std::string& categoryID, int position);
    float calculateTableCellOffsetByCellIdx(float viewHeight, float cellHeight, int cellCount, float visibleRows,
                                            int index, int base);

    ssize_t numberOfCellsInTableView(e2d::TableView* table) override;
    e2d::TableViewCell* tableCellAtIndex(e2d::TableView* table, ssize_t idx) override;
    e2d::Size cellSizeForTable(e2d::TableView* table) override;
    void tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) override;

    const e2d::VariantList& rows() const { return rows_; }
    e2d::TableView* table() const { return table_; }

private:
    e2d::SpriteFrameCache* cache_ = nullptr;
    float width_ = 0, height_ = 0;
    int position_ = 0;
    e2d::VariantList rows_;
    e2d::TableView* table_ = nullptr;   // owned by the tree

    float m_ = 0, Hc_ = 0, s_ = 0, iconWidth_ = 0, nameWidth_ = 0, arrowWidth_ = 0;
    std::string nameFont_;
    float nameSize_ = 0;
    e2d::Color3B nameColor_;
};
