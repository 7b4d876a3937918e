// TypeFacePop: the typeface table in the content area of the typeface screen. One row per
// typeface of the typeface table (icon, name, size, state picture); touching a row starts its
// download or chooses it. The rows are re-read every 3 s, keeping the scroll position, so
// download states appear without user action; the row of a download that ended is redrawn at
// once, and a downloading row shows how far it is (ProgressMark).
//
// States by (downfinish, typefinish, typemodel): 000 not downloaded ("type_006.png", 636363,
// touch downloads), 100 downloading ("type_007.png", ef6b63), 110 installed ("type_002.png",
// 636363, touch chooses), 111 in use ("type_003.png", ef6b63). Other combinations show no
// state picture and ignore touches.
#pragma once
#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/TableView.h"
#include "engine2d/Variant.h"

class TypeFacePop : public e2d::Layer, public e2d::TableViewDataSource, public e2d::TableViewDelegate {
public:
    TypeFacePop() = default;
    ~TypeFacePop() override;

    // The table of `height` (the screen's content height); the flag is not used.
    static TypeFacePop* create_typeFacePop_node(bool flag, float height);
    bool init_typeFacePop(bool flag, float height);

    void draw_typeFacePop_interval();   // metrics from the frame widths
    void draw_typeFacePop_table();      // the table view, top-down, first row at the top

    // The four parts of a row, each added to the row layer.
    void draw_typeFacePop_icon(e2d::Node* layer, const std::string& sprite);
    void draw_typeFacePop_name(e2d::Node* layer, const std::string& text);
    void draw_typeFacePop_size(e2d::Node* layer, const std::string& text);
    void draw_typeFacePop_layer(e2d::Node* layer, int ID, int downfinish, int typefinish, int typemodel);

    // Re-reads the rows and reloads the table at the same content offset.
    void draw_typeFacePop_refresh(float delay);

    // Data source and delegate of the table.
    ssize_t numberOfCellsInTableView(e2d::TableView* table) override;
    e2d::TableViewCell* tableCellAtIndex(e2d::TableView* table, ssize_t idx) override;
    e2d::Size cellSizeForTable(e2d::TableView* table) override;
    void tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) override;
    void tableCellHighlight(e2d::TableView*, e2d::TableViewCell*) override {}
    void tableCellUnhighlight(e2d::TableView*, e2d::TableViewCell*) override {}

    e2d::TableView* table() const { return table_; }

private:
    e2d::SpriteFrameCache* cache_ = nullptr;
    e2d::VariantList rows_;
    e2d::TableView* table_ = nullptr;   // owned by the tree
    float height_ = 0;

    float visW_ = 0, g_ = 0, rowHeight_ = 0, separatorHeight_ = 0;
    float iconSize_ = 0, nameWidth_ = 0, sizeWidth_ = 0, statusWidth_ = 0, statusHeight_ = 0;
    float spacing_ = 0, iconX_ = 0, iconY_ = 0, nameX_ = 0, sizeX_ = 0, statusX_ = 0, statusY_ = 0;
};
