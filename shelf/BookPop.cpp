// The shelf list: one row per installed book, or the button to the store on an empty shelf.
#include "shelf/BookPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/Label.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Sprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/Utf8.h"
#include "platform/AppProtocol.h"
#include "shelf/BookSelf.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "storage/SQLRecord.h"
#include "storage/SQLStaff.h"
#include "ui/Frames.h"
#include "ui/PicturePop.h"
#include "ui/ScreenFactory.h"
#include "ui/TableCells.h"
#include "ui/TableOffset.h"
#include "ui/UiElements.h"

namespace {

// Shows the installed books as a table, or a store button when there are none. init_bookPop
// measures the frames and fonts, reads the books once into rows_, and picks one of the two views;
// the table then asks back for its count, sizes and cells, and drawRow fills each cell from its
// entry in rows_. A touch opens the book, or in manage mode toggles its delete mark. That mark is
// kept in the database rather than in rows_, and node names link the drawing code with the touch
// code.
constexpr const char* kPop = "BookPop";
constexpr const char* kMarked = ShelfFrames::kMarked;
constexpr const char* kUnmarked = ShelfFrames::kUnmarked;

const char* markFrame(const std::string& bookID) {
    // Asks the database on every call, so a cell that is rebuilt after scrolling shows the current
    // mark even though rows_ is not read again.
    return SQLBook::check_book_bookdelete(bookID) ? kMarked : kUnmarked;
}

e2d::LayerColor* addLayer(e2d::Node* parent, float w, float h, float x, float y) {
    e2d::LayerColor* layer = UiElements::layer(w, h, x, y);
    if (layer && parent) parent->addChild(layer);
    return layer;
}

}   // namespace

BookPop* BookPop::create_bookPop_node(float width, float height, bool manage) {
    return ScreenFactory::create<BookPop>([&](BookPop* pop) { return pop->init_bookPop(width, height, manage); });
}

bool BookPop::init_bookPop(float width, float height, bool manage) {
    if (!init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    manage_ = manage;
    width_ = width;
    height_ = height;
    setContentSize(e2d::Size(width, height));
    draw_bookPop_interval();
    rows_.clear();
    int sort = 1;
    // Set again on failure, so that the order is 1 whatever the failed call left in sort.
    if (!SQLStaff::get_staff_sort(sort)) sort = 1;
    SQLBook::get_book_rectord(sort, rows_);
    if (rows_.empty()) {
        draw_bookPop_layer();
    } else {
        draw_bookPop_table();
    }
    return true;
}

void BookPop::draw_bookPop_interval() {
    // The model calls also fill in size and colour. They come first because the line heights and
    // the probe label below depend on these sizes.
    nameFont_ = BookProtocol::BookStore_Name_model(nameSize_, nameColor_);
    authorFont_ = BookProtocol::BookStore_Author_model(authorSize_, authorColor_);
    profileFont_ = BookProtocol::BookStore_Profile_model(profileSize_, profileColor_);
    auto width = [this](const char* frame) { return AppProtocol::SpriteFrame_getContentSize_Width(cache_, frame); };
    g_ = width(DefaultFrames::kMargin);
    rowHeight_ = width(StoreFrames::kRowHeight);
    lineHeight_ = width(DefaultFrames::kSeparator);
    cellHeight_ = rowHeight_ + lineHeight_;
    coverWidth_ = width(StoreFrames::kCoverWidth);
    coverHeight_ = rowHeight_ - 2 * g_;
    textX_ = 1.5f * g_ + coverWidth_ + g_;
    // The row has 1.5 margins at either side and one between cover and text: with a width of 1080,
    // a margin of 20 and a cover of 150, the text starts at 200 and is 850 wide.
    textWidth_ = width_ - textX_ - 1.5f * g_;
    nameLineHeight_ = 1.5f * nameSize_;
    authorLineHeight_ = 1.3f * authorSize_;
    // The progress text gets what the name and author lines leave of the cover height. For a cover
    // of 260, a name size of 40 and an author size of 30 that is 260 - 60 - 39 = 161. The three
    // blocks are stacked upwards from g_, so the name line ends level with the top of the cover.
    profileHeight_ = coverHeight_ - nameLineHeight_ - authorLineHeight_;
    profileY_ = g_;
    authorY_ = g_ + profileHeight_;
    nameY_ = g_ + profileHeight_ + authorLineHeight_;
    // One full-width character is measured to get the character width and line height for wrapping
    // and justifying the progress text. Both are 0 when the label cannot be made.
    e2d::Label* probe = e2d::Label::createWithTTF("阅", profileFont_, profileSize_);
    charWidth_ = probe ? probe->getContentSize().width : 0;
    profileLineHeight_ = probe ? 1.2f * probe->getContentSize().height : 0;
}

void BookPop::draw_bookPop_table() {
    table_ = TableCells::addTable(this, this, this, e2d::Size(width_, height_));
    if (!table_) return;
    int count = int(rows_.size());
    // Fractional on purpose of the offset calculation, and guarded against a division by zero when
    // the frames have no size.
    float visibleRows = cellHeight_ > 0 ? height_ / cellHeight_ : 0;
    table_->setContentOffset(
        e2d::Vec2(0, calculateTableCellOffsetByCellIdx(height_, cellHeight_, count, visibleRows, 1, 1)), false);
}

void BookPop::draw_bookPop_layer() {
    removeAllChildren();
    // The table was a child and has just been removed, so the pointer must not be kept.
    table_ = nullptr;
    e2d::LayerColor* layer = addLayer(this, width_, height_, 0, 0);
    UiElements::addButton(layer, ShelfFrames::kEmpty, [this](e2d::Ref* sender) { jumpToStore(sender); });
}

void BookPop::jumpToStore(e2d::Ref*) {
    if (BookSelf* shelf = BookSelf::create_bookSelf_static()) shelf->jumpToStore();
}

void BookPop::jumpToBookChapter(const std::string& bookID) {
    if (BookSelf* shelf = BookSelf::create_bookSelf_static()) shelf->jumpToRead(bookID);
}

float BookPop::calculateTableCellOffsetByCellIdx(float viewHeight, float cellHeight, int cellCount, float visibleRows,
                                                 int index, int base) {
    return TableOffset::calculateTableCellOffsetByCellIdx(viewHeight, cellHeight, cellCount, visibleRows, index, base);
}

ssize_t BookPop::numberOfCellsInTableView(e2d::TableView*) { return ssize_t(rows_.size()); }

e2d::Size BookPop::tableCellSizeForIndex(e2d::TableView*, ssize_t) { return e2d::Size(width_, cellHeight_); }

e2d::Size BookPop::cellSizeForTable(e2d::TableView*) { return e2d::Size(width_, cellHeight_); }

e2d::TableViewCell* BookPop::tableCellAtIndex(e2d::TableView* table, ssize_t idx) {
    e2d::TableViewCell* cell = TableCells::dequeueOrCreate(table);
    if (!cell) return nullptr;
    e2d::LayerColor* row = TableCells::rowOverLine(cell, kPop, width_, rowHeight_, lineHeight_);
    // A cell without a matching book is still returned, only with an empty row.
    if (row && idx >= 0 && size_t(idx) < rows_.size()) drawRow(row, rows_[size_t(idx)].asMap());
    return cell;
}

void BookPop::drawRow(e2d::Node* row, const e2d::VariantMap& book) {
    std::string bookID = e2d::textOf(book, "bookID");
    e2d::LayerColor* cover = addLayer(row, coverWidth_, coverHeight_, 1.5f * g_, g_);
    if (cover) {
        // tableCellTouched finds the cover and the mark by these names; both places must be
        // changed together.
        cover->setName("BookPop@LayerType");
        PicturePop* picture = PicturePop::create_picturePop_node(
            e2d::textOf(book, "booksprite"), e2d::textOf(book, "storesprite"), coverWidth_, coverHeight_);
        if (picture) {
            picture->setPosition(0, 0);
            cover->addChild(picture);
        }
        if (manage_) {
            if (e2d::Sprite* mark = UiElements::addCentredSprite(cover, markFrame(bookID)))
                mark->setName("BookPop@SpriteType");
        }
    }
    auto addTextLine = [&](const std::string& text, const std::string& font, float size, const e2d::Color3B& colour,
                           float lineHeight, float y) {
        e2d::LayerColor* layer = addLayer(row, textWidth_, lineHeight, textX_, y);
        e2d::Label* label = BookProtocol::FileUtils_BookOfTTF(text, font, size, colour);
        if (!layer || !label) return;
        label->setAnchorPoint(e2d::Vec2(0, 0.5f));
        label->setNormalizedPosition(e2d::Vec2(0, 0.5f));
        layer->addChild(label);
    };
    addTextLine(e2d::textOf(book, "name"), nameFont_, nameSize_, nameColor_, nameLineHeight_, nameY_);
    addTextLine(e2d::textOf(book, "author"), authorFont_, authorSize_, authorColor_, authorLineHeight_, authorY_);
    drawProgress(row, bookID);
}

std::string BookPop::progressText(const std::string& bookID) {
    int section = 0, chapter = 0, paragraph = 0, couple = 0;
    // Only section is used afterwards. It starts at 0, so that is the section looked up if the
    // call does not set it.
    SQLRecord::get_record_model(bookID, section, chapter, paragraph, couple);
    std::string title;
    SQLChapter::get_directory_title(bookID, section, title);
    // No title found means the book is shown as unread.
    return title.empty() ? std::string("未读") : "在读 : " + title;
}

float BookPop::justifyKerning(float textWidth, float lineWidth, float charWidth, int characters, bool fill) {
    // Spreads the unused width over the gaps between characters: a line of 20 characters, 570 wide
    // in a space of 600, gets 30 / 19, about 1.58 each. A line wider than the space gives a
    // negative value and is drawn together.
    float rest = textWidth - lineWidth;
    // Fewer than two characters have no gap, which would mean dividing by zero. A line short by
    // two characters or more is left ragged unless fill is set: 300 in a space of 600 with
    // characters of 30 returns 0.
    if (characters < 2 || (rest >= 2 * charWidth && !fill)) return 0;
    return rest / float(characters - 1);
}

void BookPop::drawProgress(e2d::Node* row, const std::string& bookID) {
    e2d::VariantList lines =
        BookProtocol::FileUtils_BookOfMsgToVector(progressText(bookID), profileFont_, profileSize_, charWidth_,
                                                  profileLineHeight_, textWidth_, profileHeight_, false);
    size_t n = lines.size();
    for (size_t i = 0; i < n; ++i) {
        std::string text = e2d::textOf(lines[i].asMap(), "detail");
        // The y axis points up, so the first line gets the highest position: three lines of 40
        // over a margin of 20 start at 100, 60 and 20.
        float y = g_ + float(n - 1 - i) * profileLineHeight_;
        e2d::LayerColor* layer = addLayer(row, textWidth_, profileLineHeight_, textX_, y);
        float w = 0;
        e2d::Label* label =
            BookProtocol::FileUtils_BookOfTTF(text, profileFont_, profileSize_, profileColor_, profileLineHeight_, w);
        if (!layer || !label) continue;
        label->setAdditionalKerning(justifyKerning(textWidth_, w, charWidth_, int(e2d::utf8::length(text)),
                                                   BookProtocol::FileUtils_BookOfFill(lines[i].asMap())));
        label->setAnchorPoint(e2d::Vec2(0, 0));
        label->setPosition(0, 0);
        layer->addChild(label);
    }
}

void BookPop::tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) {
    // Touches that belong to a scroll must neither open a book nor change its mark.
    if (!cell || TableCells::wasScrolled(table)) return;
    ssize_t idx = cell->getIdx();
    if (idx < 0 || size_t(idx) >= rows_.size()) return;
    std::string bookID = e2d::textOf(rows_[size_t(idx)].asMap(), "bookID");
    if (!manage_) {
        jumpToBookChapter(bookID);
        return;
    }
    // The database is changed first, because markFrame reads the new state from it. Only the
    // sprite frame is then swapped, which keeps the table and its scroll position.
    SQLBook::update_book_bookdelete(bookID);
    e2d::Node* row = cell->getChildByName("BookPop@LayerColor");
    e2d::Node* cover = row ? row->getChildByName("BookPop@LayerType") : nullptr;
    auto* mark = cover ? dynamic_cast<e2d::Sprite*>(cover->getChildByName("BookPop@SpriteType")) : nullptr;
    if (mark) mark->setSpriteFrame(markFrame(bookID));
}
