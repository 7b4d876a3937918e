// The catalog's chapter list.
#include "reader/CatalogPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/Director.h"
#include "engine2d/Label.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/AppProtocol.h"
#include "reader/BookCatalog.h"
#include "storage/SQLChapter.h"
#include "storage/SQLRecord.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/TableCells.h"
#include "ui/TableOffset.h"
#include "ui/UiElements.h"

namespace {
// Shows a book's chapters as a scrolling table and turns a tap into a new reading position. Setup
// measures the cells, loads the rows, then creates the table, with this node as its data source
// and delegate. The table asks for cells by index and each is filled from rows_, while section_
// decides both the highlighted row and the starting scroll offset. A tap updates the reading
// record first and then has the catalog open the reader.
int intField(const e2d::VariantMap& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() ? it->second.asInt() : 0;
}
}   // namespace

CatalogPop* CatalogPop::create_catalogPop_node(const std::string& bookID, int section, float viewHeight) {
    return ScreenFactory::create<CatalogPop>(
        [&](CatalogPop* pop) { return pop->init_catalogPop(bookID, section, viewHeight); });
}

bool CatalogPop::init_catalogPop(const std::string& bookID, int section, float viewHeight) {
    if (!Node::init()) return false;
    bookID_ = bookID;
    section_ = section;
    viewHeight_ = viewHeight;
    // The measuring comes first: the table takes its width, cell height and starting offset from
    // the fields it fills.
    draw_catalogPop_interval();
    draw_catalogPop_table();
    return true;
}

void CatalogPop::draw_catalogPop_interval() {
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    float visW = e2d::Director::getInstance()->getVisibleSize().width;
    float margin = AppProtocol::SpriteFrame_getContentSize_Width(cache, DefaultFrames::kMargin);
    cellWidth_ = visW;
    rowHeight_ = AppProtocol::SpriteFrame_getContentSize_Width(cache, DefaultFrames::kBarHeight);
    separatorHeight_ = AppProtocol::SpriteFrame_getContentSize_Width(cache, DefaultFrames::kSeparator);
    // A cell is the row plus the separator under it. This one sum gives the table its cell size
    // and the scroll offset its step, so both must keep using it.
    cellHeight_ = rowHeight_ + separatorHeight_;
    // Two margins stay free on each side: with a width of 750 and a margin of 20 the title is 670
    // wide and starts at x = 40.
    titleWidth_ = visW - 4 * margin;
    titleX_ = (visW - titleWidth_) / 2;
    float nameSize = 0;
    e2d::Color3B colour;
    // Only the font and titleSize_ are kept from this call; the title colour is chosen for each
    // row in tableCellAtIndex.
    titleFont_ = BookProtocol::TypeFace_catalog_model(nameSize, titleSize_, colour);
    setContentSize(e2d::Size(visW, viewHeight_));
}

std::string CatalogPop::wrappedTitle(const std::string& title) const {
    // A title that fits stays as it is; a longer one is broken by the reader's line walk, so its
    // lines follow the punctuation rule too.
    if (BookProtocol::FileUtils_BookOfTTF(title, titleFont_, titleSize_) <= titleWidth_) return title;
    // The width of one full-width character, measured in the title's own font and size, which the
    // line walk takes along with the available width.
    float K = BookProtocol::FileUtils_BookOfTTF("阅", titleFont_, titleSize_);
    std::string text;
    for (const e2d::Variant& line :
         BookProtocol::FileUtils_BookOfMsgToVector(title, titleFont_, titleSize_, K, titleWidth_, false)) {
        // The break goes in front of a line once there is text, so the result never ends in an
        // extra one: "ab" and "c" give "ab\nc".
        if (!text.empty()) text += '\n';
        text += line.asMap().at("detail").asString();
    }
    return text;
}

void CatalogPop::draw_catalogPop_table() {
    rows_.clear();
    SQLChapter::get_directory_model(bookID_, rows_);
    // The titles in the characters the reader chose for the page.
    Script script = BookProtocol::TypeFace_Script();
    // Titles are converted once, in place, so wrappedTitle later measures the same characters that
    // the label draws. A row without a title is left as it is.
    for (e2d::Variant& row : rows_) {
        if (row.getType() != e2d::Variant::Type::Map) continue;
        auto title = row.asMap().find("title");
        if (title != row.asMap().end()) title->second = ChineseScript::convert(title->second.asString(), script);
    }
    table_ = TableCells::addTable(this, this, this, e2d::Size(cellWidth_, viewHeight_));
    if (!table_) return;
    // The visible row count may be a fraction, for example 950 / 100 = 9.5, and a cell height of 0
    // gives 0 instead of a division by zero. The base of 1 matches section_, which counts from 1
    // while table rows count from 0.
    float offset = calculateTableCellOffsetByCellIdx(viewHeight_, cellHeight_, int(rows_.size()),
                                                     cellHeight_ > 0 ? viewHeight_ / cellHeight_ : 0, section_, 1);
    table_->setContentOffset(e2d::Vec2(0, offset), false);
}

float CatalogPop::calculateTableCellOffsetByCellIdx(float viewHeight, float cellHeight, int cellCount,
                                                    float visibleRows, int index, int base) {
    return TableOffset::calculateTableCellOffsetByCellIdx(viewHeight, cellHeight, cellCount, visibleRows, index, base);
}

ssize_t CatalogPop::numberOfCellsInTableView(e2d::TableView*) { return ssize_t(rows_.size()); }

// Every cell has the same size, however many lines its title wraps to; the offset calculation
// depends on that.
e2d::Size CatalogPop::cellSizeForTable(e2d::TableView*) { return e2d::Size(cellWidth_, cellHeight_); }

e2d::TableViewCell* CatalogPop::tableCellAtIndex(e2d::TableView* table, ssize_t idx) {
    e2d::TableViewCell* cell = TableCells::dequeueOrCreate(table);
    if (!cell) return nullptr;
    // A reused cell still carries the children of the row it showed before. They are removed ahead
    // of the index check, so an index outside rows_ gives a blank cell and not an old title.
    cell->removeAllChildren();
    if (idx < 0 || size_t(idx) >= rows_.size()) return cell;
    const e2d::VariantMap& row = rows_[size_t(idx)].asMap();

    // The row layer is raised by the separator's height, leaving the bottom strip of the cell for
    // the line added below.
    e2d::LayerColor* layer = UiElements::layer(cellWidth_, rowHeight_, 0, separatorHeight_);
    if (layer) {
        layer->setName("CatalogPop@LayerColor");
        if (e2d::Sprite* back =
                UiElements::addFillingSprite(layer, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_d8d8d8())) {
            back->setOpacity(0);
            back->setName("CatalogPop@Sprite");
        }
        bool current = intField(row, "sectionID") == section_;
        e2d::Color3B colour =
            current ? BookProtocol::Book_Folivra_color_ef6b63() : BookProtocol::Book_Folivra_color_221d19();
        // The width is fixed and the height of 0 lets the label grow with its wrapped lines.
        // Anchored at its left middle, it grows evenly up and down around 0.45 of the row height,
        // y = 45 in a row of 100.
        if (e2d::Label* title = e2d::Label::createWithTTF(wrappedTitle(e2d::textOf(row, "title")), titleFont_,
                                                          titleSize_, e2d::Size(titleWidth_, 0))) {
            title->setColor(colour);
            title->setAnchorPoint(e2d::Vec2(0, 0.5f));
            title->setPosition(titleX_, 0.45f * rowHeight_);
            layer->addChild(title);
        }
        cell->addChild(layer);
    }
    if (e2d::LayerColor* separator = UiElements::layer(cellWidth_, separatorHeight_, 0, 0)) {
        UiElements::addFillingSprite(separator, DefaultFrames::kLine, BookProtocol::Book_Folivra_color_cfcfcf());
        cell->addChild(separator);
    }
    return cell;
}

void CatalogPop::tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) {
    // A touch that scrolled the list can also end on a cell, and must not open a chapter.
    if (TableCells::wasScrolled(table) || !cell) return;
    ssize_t idx = cell->getIdx();
    if (idx < 0 || size_t(idx) >= rows_.size()) return;
    jumpToTableView(intField(rows_[size_t(idx)].asMap(), "sectionID"));
}

void CatalogPop::jumpToTableView(int sectionID) {
    // Another chapter starts at its first page, paragraph 0. Choosing the current one leaves the
    // record alone, so the reader returns to the saved page. The write has to come before the
    // jump, because the reader takes its position from the record.
    if (sectionID != section_) SQLRecord::update_record_model(bookID_, sectionID, 1, 0, 0);
    if (BookCatalog* catalog = BookCatalog::create_bookcatalog_static()) catalog->jumpToBookChapter();
}
