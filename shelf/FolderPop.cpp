// The file browser's list of one folder.
#include "shelf/FolderPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/Label.h"
#include "engine2d/LayerColor.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/AppProtocol.h"
#include "shelf/BookFiles.h"
#include "tools/common/SizeText.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/TableCells.h"
#include "ui/TextFit.h"
#include "ui/UiElements.h"

namespace {

constexpr const char* kPop = "FolderPop";

// Without a parent the layer is returned unattached; null means that it could not be created.
e2d::LayerColor* addLayer(e2d::Node* parent, float w, float h, float x, float y) {
    e2d::LayerColor* layer = UiElements::layer(w, h, x, y);
    if (layer && parent) parent->addChild(layer);
    return layer;
}

// A one-line label in `layer`, vertically centred, at the left or the right edge.
e2d::Label* addLine(e2d::Node* layer, const std::string& text, const std::string& font, float size,
                    const e2d::Color3B& colour, bool right) {
    // A null layer gives a null label, so callers can pass on the result of addLayer() unchecked.
    e2d::Label* label = layer ? BookProtocol::FileUtils_BookOfTTF(text, font, size, colour) : nullptr;
    if (!label) return nullptr;
    // Anchor and position use the same x, so the text's own edge meets the layer's edge:
    // right-aligned text ends at the border and grows to the left, whatever its length.
    label->setAnchorPoint(e2d::Vec2(right ? 1.0f : 0.0f, 0.5f));
    label->setNormalizedPosition(e2d::Vec2(right ? 1.0f : 0.0f, 0.5f));
    layer->addChild(label);
    return label;
}

}   // namespace

// The listing is captured by reference and needed only during initialisation, which copies its
// entries into rows.
FolderPop* FolderPop::create_folderPop_node(const TxtFolderListing& listing, float width, float height) {
    return ScreenFactory::create<FolderPop>(
        [&](FolderPop* pop) { return pop->init_folderPop(listing, width, height); });
}

// The order matters: the metrics give the cell height, and the rows must be complete before the
// table, which asks this object for their number. The empty picture is placed last, using both.
bool FolderPop::init_folderPop(const TxtFolderListing& listing, float width, float height) {
    if (!init()) return false;
    width_ = width;
    height_ = height;
    setContentSize(e2d::Size(width, height));
    draw_folderPop_interval();
    // A folder without a parent gets no ".." row. With a parent and three entries the list has
    // four rows, the way up first, and the entries keep the order of the listing.
    if (!listing.parent.empty()) rows_.push_back({Kind::Up, "..", listing.parent, 0});
    for (const TxtFolderEntry& e : listing.entries)
        rows_.push_back({e.folder ? Kind::Folder : Kind::File, e.name, e.path, e.size});
    draw_folderPop_table();
    // Tests the entries, not the rows: a folder holding only the ".." row still counts as empty.
    if (listing.entries.empty()) draw_folderPop_empty();
    return true;
}

// The two font calls return the font name and fill in size and colour through references. The
// measures come from the widths of sprite frames, the row height and the line thickness included.
void FolderPop::draw_folderPop_interval() {
    nameFont_ = BookProtocol::BookStore_Name_model(nameSize_, nameColor_);
    noteFont_ = BookProtocol::BookStore_Profile_model(noteSize_, noteColor_);
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    auto frameWidth = [cache](const char* frame) {
        return AppProtocol::SpriteFrame_getContentSize_Width(cache, frame);
    };
    g_ = frameWidth(DefaultFrames::kMargin);
    rowHeight_ = frameWidth(ShelfFrames::kFileRowHeight);
    lineHeight_ = frameWidth(DefaultFrames::kSeparator);
    cellHeight_ = rowHeight_ + lineHeight_;
    iconWidth_ = frameWidth(ShelfFrames::kFileIconWidth);
    // Room at the right for the widest size text.
    noteWidth_ = BookProtocol::FileUtils_BookOfTTF("200.0MB", noteFont_, noteSize_) + 2 * g_;
}

void FolderPop::draw_folderPop_table() { table_ = TableCells::addTable(this, this, this, e2d::Size(width_, height_)); }

void FolderPop::draw_folderPop_empty() {
    // The picture is centred in the space left under the rows. With a height of 1500 and one ".."
    // row of 160, the area is 1340 high, starting at the bottom.
    const float below = height_ - float(rows_.size()) * cellHeight_;
    e2d::LayerColor* area = addLayer(this, width_, below, 0, 0);
    UiElements::addCentredSprite(area, ShelfFrames::kEmptyFolder);
}

ssize_t FolderPop::numberOfCellsInTableView(e2d::TableView*) { return ssize_t(rows_.size()); }

// All rows have the same height, separator line included.
e2d::Size FolderPop::cellSizeForTable(e2d::TableView*) { return e2d::Size(width_, cellHeight_); }

e2d::TableViewCell* FolderPop::tableCellAtIndex(e2d::TableView* table, ssize_t idx) {
    e2d::TableViewCell* cell = TableCells::dequeueOrCreate(table);
    if (!cell) return nullptr;
    e2d::LayerColor* row = TableCells::rowOverLine(cell, kPop, width_, rowHeight_, lineHeight_);
    // An index outside the rows leaves the cell without content instead of reading past the list.
    if (row && idx >= 0 && size_t(idx) < rows_.size()) drawRow(row, rows_[size_t(idx)]);
    return cell;
}

// Lays out three columns: icon, name and note. With a width of 1080, an icon of 140 and a note
// column of 150, the name takes 790 from x 140, and the note layer runs from 930 to 1060, leaving
// the right margin free.
void FolderPop::drawRow(e2d::Node* row, const Row& r) {
    const char* icon = r.kind == Kind::Up       ? ShelfFrames::kFolderUp
                       : r.kind == Kind::Folder ? ShelfFrames::kFolder
                                                : ShelfFrames::kTextFile;
    UiElements::addCentredSprite(addLayer(row, iconWidth_, rowHeight_, 0, 0), icon);
    const float nameWidth = width_ - iconWidth_ - noteWidth_;
    e2d::LayerColor* nameLayer = addLayer(row, nameWidth, rowHeight_, iconWidth_, 0);
    // The name is fitted to its column before the label is made, so a long file name does not run
    // into the note.
    if (e2d::Label* name = addLine(nameLayer, TextFit::fit(r.name, nameFont_, nameSize_, nameWidth), nameFont_,
                                   nameSize_, nameColor_, false))
        name->setName("FolderPop@Name");
    e2d::LayerColor* note = addLayer(row, noteWidth_ - g_, rowHeight_, width_ - noteWidth_, 0);
    if (r.kind == Kind::Folder) {
        // The chevron is moved from the centre to the right edge. With a width of 26 in a layer of
        // 130, its centre lies at 1 - 13 / 130 = 0.9, or 117, and its right side at 130. The lower
        // limit of 1 prevents a division by zero.
        if (e2d::Sprite* chevron = UiElements::addCentredSprite(note, ShelfFrames::kFolderChevron))
            chevron->setNormalizedPosition(
                e2d::Vec2(1.0f - 0.5f * chevron->getContentSize().width / std::max(1.0f, noteWidth_ - g_), 0.5f));
    } else {
        // The way up shows a fixed text, since its stored size of 0 means nothing; files show
        // their size.
        addLine(note, r.kind == Kind::Up ? std::string("上一级") : tools::sizeText(r.size), noteFont_, noteSize_,
                noteColor_, true);
    }
}

// A touch that ended a scroll is not a choice and is ignored. Otherwise the row decides: a file
// goes to the import, while a folder and the ".." row both open their stored path.
void FolderPop::tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) {
    if (!cell || TableCells::wasScrolled(table)) return;
    const ssize_t idx = cell->getIdx();
    if (idx < 0 || size_t(idx) >= rows_.size()) return;
    // The list holds no pointer to its screen and asks for the current browser; without one the
    // touch has no effect.
    BookFiles* browser = BookFiles::create_bookFiles_static();
    if (!browser) return;
    const Row r = rows_[size_t(idx)];   // a copy: opening a folder replaces this list
    if (r.kind == Kind::File) {
        browser->jumpToImport(r.path);
    } else {
        browser->jumpToFolder(r.path);
    }
}
