// DetailPop: the brief of the detail screen as a scrolling table of lines. The brief is cut
// into lines of whole characters of the profile font; the first line of a paragraph starts two
// character widths in, and a line that falls short of the width by less than two characters is
// stretched to end exactly at the right edge. No row reacts to a touch.
#pragma once
#include <string>

#include "engine2d/Node.h"
#include "engine2d/TableView.h"
#include "engine2d/Types.h"
#include "engine2d/Variant.h"

class DetailPop : public e2d::Node, public e2d::TableViewDataSource, public e2d::TableViewDelegate {
public:
    DetailPop() = default;

    static DetailPop* create_detailPop_node(const std::string& text, float width, float height);
    bool init_detailPop(const std::string& text, float width, float height);

    void draw_detailPop_interval();   // font, character width, line height, kerning
    void draw_detailPop_table();

    // Table data source and delegate: one cell per line, width x line height; touches do nothing.
    ssize_t numberOfCellsInTableView(e2d::TableView* table) override;
    e2d::TableViewCell* tableCellAtIndex(e2d::TableView* table, ssize_t idx) override;
    e2d::Size cellSizeForTable(e2d::TableView* table) override;
    void tableCellTouched(e2d::TableView*, e2d::TableViewCell*) override {}

    const e2d::VariantList& rows() const { return rows_; }
    float lineHeight() const { return lineHeight_; }
    float charWidth() const { return charWidth_; }

private:
    std::string text_;
    float width_ = 0, height_ = 0;
    std::string font_;
    float fontSize_ = 0;
    e2d::Color3B color_;
    float charWidth_ = 0, lineHeight_ = 0, kerning_ = 0;
    e2d::VariantList rows_;
    e2d::TableView* table_ = nullptr;   // owned by the tree
};
