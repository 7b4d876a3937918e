// The table of store categories.
#include "store/CategoryPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/Label.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/AppProtocol.h"
#include "storage/SQLCategory.h"
#include "store/BookCategory.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/TableCells.h"
#include "ui/TableOffset.h"
#include "ui/UiElements.h"

// Shows the categories held in the database as a scrolling table and turns a touch on a row into a
// request for that category's book list. Setup runs in a fixed order: sizes from sprite frames,
// rows from the database, then the table, with this node as its data source and delegate. From
// there the table drives the code, asking for cell count, size and contents by index into rows_. A
// touch goes back through the same index to the row's categoryID, which is handed to the
// BookCategory screen.
CategoryPop* CategoryPop::create_categoryPop_node(float width, float height, int position) {
    return ScreenFactory::create<CategoryPop>(
        [&](CategoryPop* pop) { return pop->init_categoryPop(width, height, position); });
}

bool CategoryPop::init_categoryPop(float width, float height, int position) {
    if (!Node::init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    width_ = width;
    height_ = height;
    position_ = position;
    setContentSize(e2d::Size(width, height));
    // The sizes must be read before the table is drawn: its cell height is Hc_ + s_, and both are
    // 0 until this call.
    draw_categoryPop_interval();
    draw_categoryPop_table();
    return true;
}

void CategoryPop::draw_categoryPop_interval() {
    m_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kMargin);
    Hc_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kHeadHeight);
    s_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kSeparator);
    iconWidth_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kTitleWidth);
    nameWidth_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, StoreFrames::kCategoryNameWidth);
    arrowWidth_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, StoreFrames::kArrowWidth);
    nameFont_ = BookProtocol::BookClass_Name_model(nameSize_, nameColor_);
}

void CategoryPop::draw_categoryPop_table() {
    // Emptied first so that a second call does not add to old rows, and filled before addTable,
    // since the table gets its cell count from rows_.
    rows_.clear();
    SQLCategory::get_category_model("classified", rows_);   // an unreadable database: no rows
    table_ = TableCells::addTable(this, this, this, e2d::Size(width_, height_));
    if (!table_) return;
    float cell = Hc_ + s_;
    // The helper is given base 1, hence position_ + 1: position 0 asks for row 1. The visible row
    // count may be a fraction, so a height of 850 with cells of 100 gives 8.5; a cell height of 0
    // gives 0 instead of a division by zero.
    float offset = calculateTableCellOffsetByCellIdx(height_, cell, int(rows_.size()), cell > 0 ? height_ / cell : 0,
                                                     position_ + 1, 1);
    table_->setContentOffset(e2d::Vec2(0, offset), false);
}

float CategoryPop::calculateTableCellOffsetByCellIdx(float viewHeight, float cellHeight, int cellCount,
                                                     float visibleRows, int index, int base) {
    return TableOffset::calculateTableCellOffsetByCellIdx(viewHeight, cellHeight, cellCount, visibleRows, index, base);
}

void CategoryPop::jumpToBookClassified(const std::string& categoryID, int position) {
    // Without a BookCategory to ask, the touch has no effect.
    if (BookCategory* screen = BookCategory::create_bookCategory_static())
        screen->jumpToBookClassified(categoryID, position);
}

ssize_t CategoryPop::numberOfCellsInTableView(e2d::TableView*) { return ssize_t(rows_.size()); }

// The cell is taller than its background by the separator: Hc_ 88 and s_ 2 make it 90 high.
e2d::Size CategoryPop::cellSizeForTable(e2d::TableView*) { return e2d::Size(width_, Hc_ + s_); }

e2d::TableViewCell* CategoryPop::tableCellAtIndex(e2d::TableView* table, ssize_t idx) {
    e2d::TableViewCell* cell = TableCells::dequeueOrCreate(table);
    e2d::LayerColor* layer = TableCells::cellBackground(cell, "CategoryPop", e2d::Size(width_, Hc_));
    if (!layer) return cell;
    // Lifted by s_ so that the separator has the strip at the bottom of the cell to itself.
    layer->setPosition(0, s_);
    if (e2d::LayerColor* line = UiElements::layer(width_, s_, 0, 0)) {
        cell->addChild(line);
        UiElements::addFillingSprite(line, DefaultFrames::kLine, BookProtocol::Book_Folivra_color_cfcfcf());
    }
    // An index outside rows_ gets background and separator only. The sign is tested before the
    // cast, which would turn -1 into a huge number.
    if (idx < 0 || size_t(idx) >= rows_.size()) return cell;
    const e2d::VariantMap& row = rows_[size_t(idx)].asMap();

    if (e2d::LayerColor* icon = UiElements::layer(iconWidth_, Hc_, m_, 0)) {
        layer->addChild(icon);
        if (e2d::Sprite* s = UiElements::addCentredSprite(icon, StoreFrames::kCategoryIcon))
            s->setColor(BookProtocol::Book_Folivra_color_232323());
    }
    if (e2d::LayerColor* name = UiElements::layer(nameWidth_, Hc_, m_ + iconWidth_, 0)) {
        layer->addChild(name);
        std::string text = e2d::textOf(row, "sprite");
        if (e2d::Label* label = BookProtocol::FileUtils_BookOfTTF(text, nameFont_, nameSize_, nameColor_)) {
            label->setWidth(nameWidth_);
            label->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
            // The label's middle sits a little below the column's: with Hc_ 100 it is at y 45, not
            // 50.
            label->setPosition(0.5f * nameWidth_, 0.45f * Hc_);
            name->addChild(label);
        }
    }
    // Placed from the right edge: width_ 640, m_ 20 and arrowWidth_ 30 give x 590, so the arrow
    // column ends m_ short of the edge.
    if (e2d::LayerColor* arrow = UiElements::layer(arrowWidth_, Hc_, width_ - m_ - arrowWidth_, 0)) {
        layer->addChild(arrow);
        if (e2d::Sprite* s = UiElements::addCentredSprite(arrow, StoreFrames::kChevron))
            s->setColor(BookProtocol::Book_Folivra_color_595959());
    }
    return cell;
}

void CategoryPop::tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) {
    // A touch that was part of a scroll must not open a category.
    if (!cell || TableCells::wasScrolled(table)) return;
    ssize_t idx = cell->getIdx();
    if (idx < 0 || size_t(idx) >= rows_.size()) return;
    const e2d::VariantMap& row = rows_[size_t(idx)].asMap();
    auto it = row.find("categoryID");
    // A row without a categoryID has nothing to open, so the touch is dropped.
    if (it == row.end()) return;
    jumpToBookClassified(it->second.asString(), int(idx));
}
