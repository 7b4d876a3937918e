// The list pop-up of the store's list screens.
#include "store/SearchPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/Label.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/Utf8.h"
#include "platform/AppProtocol.h"
#include "storage/SQLBook.h"
#include "storage/SQLCategory.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLRecord.h"
#include "storage/SQLStore.h"
#include "store/LocalPop.h"
#include "store/StoreListScreen.h"
#include "store/StoreProtocol.h"
#include "ui/Frames.h"
#include "ui/PicturePop.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenNavigation.h"
#include "ui/ScreenTable.h"
#include "ui/TableCells.h"
#include "ui/TableOffset.h"
#include "ui/UiElements.h"

namespace {

// Shows one cached store list as a table and fetches further pages on demand. Rows travel one way:
// an answer is written to the cache table, and readRows then loads the whole list from there, so
// the table is never fed from the network directly. The flag more_ ties the steps together:
// readRows sets it, it adds a last cell to the table, and a touch on that cell clears it and sends
// the request. A touch on a book opens the reader if the book is installed, otherwise the detail
// screen.
constexpr const char* kNoNetwork = "当前无网络,请稍候再试";

// The layout is measured in sprite frame widths, heights included: H_ is the width of the
// kRowHeight frame.
float frameWidth(e2d::SpriteFrameCache* cache, const char* frame) {
    return AppProtocol::SpriteFrame_getContentSize_Width(cache, frame);
}

// A label left-aligned and vertically centred in a transparent layer.
e2d::LayerColor* textLayer(e2d::Node* parent, e2d::Label* label, float w, float h, float x, float y) {
    e2d::LayerColor* layer = UiElements::layer(w, h, x, y);
    if (!layer) return nullptr;
    parent->addChild(layer);
    // Without a label the layer is still added, just empty.
    if (label) {
        label->setAnchorPoint(e2d::Vec2(0, 0.5f));
        label->setNormalizedPosition(e2d::Vec2(0, 0.5f));
        layer->addChild(label);
    }
    return layer;
}

// The text cut to `width` with "…" when it is wider (a long title must not run under the
// badge). Cut by whole code points, so a character of any length stays whole.
std::string fitted(const std::string& text, const std::string& font, float size, float width) {
    if (BookProtocol::FileUtils_BookOfTTF(text, font, size) <= width) return text;
    const std::string ellipsis = "…";
    // The ellipsis is paid for in advance: a width of 200 with an ellipsis of 20 leaves 180 for
    // the characters.
    const float room = width - BookProtocol::FileUtils_BookOfTTF(ellipsis, font, size);
    std::u32string points = e2d::utf8::decode(text);
    std::string kept;
    for (char32_t cp : points) {
        std::string longer = kept + e2d::utf8::encode(cp);
        // The whole prefix is measured each time, not the single character. With characters of 30
        // and room for 180, six are kept, since 180 is not over the limit, and the seventh stops
        // the loop at 210. If even the first is too wide, the result is the ellipsis alone.
        if (BookProtocol::FileUtils_BookOfTTF(longer, font, size) > room) break;
        kept = std::move(longer);
    }
    return kept + ellipsis;
}

}   // namespace

SearchPop* SearchPop::create_searchPop_node(const std::string& listKey, float width, float height, StoreListKind kind,
                                            int position) {
    return ScreenFactory::create<SearchPop>(
        [&](SearchPop* pop) { return pop->init_searchPop(listKey, width, height, kind, position); });
}

bool SearchPop::init_searchPop(const std::string& listKey, float width, float height, StoreListKind kind,
                               int position) {
    if (!Node::init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    width_ = width;
    height_ = height;
    setContentSize(e2d::Size(width, height));
    // The first row to show, counted from 1: position 5 gives row 4, and positions up to 2 give
    // row 1.
    firstRow_ = position >= 2 ? position - 1 : 1;
    kind_ = kind;
    day_ = SQLProtocol::getDayTime();
    listKey_ = listKey;
    // Sizes, then rows, then drawing: the table asks for cell height and cell count as soon as it
    // exists. The kind must be set by now too, as readRows uses it for the size of the first page.
    draw_searchPop_interval();
    readRows();
    if (!rows_.empty()) draw_searchPop_table();
    else draw_searchPop_layer();
    return true;
}

// Loads the list from the cache and decides anew whether there is more to fetch. It runs at setup
// and after each answer, so it also undoes the clearing of more_ done by a touch on the more cell.
void SearchPop::readRows() {
    rows_.clear();
    SQLStore::get_store_model(tableKey(), rows_);
    int count = 0, answers = 0;
    SQLStore::get_store_model(tableKey(), count);
    SQLCategory::get_category_pagenum(tableKey(), answers);
    // The record count, the number of answers so far and the kind's first page size together tell
    // whether the last page came back full; if so, another may follow.
    more_ =
        StoreProtocol::lastPageWasFull(count, answers, StoreProtocol::firstPageSize(kind_ == StoreListKind::Search));
}

void SearchPop::draw_searchPop_interval() {
    m_ = frameWidth(cache_, DefaultFrames::kMargin);
    H_ = frameWidth(cache_, StoreFrames::kRowHeight);
    s_ = frameWidth(cache_, DefaultFrames::kSeparator);
    cw_ = frameWidth(cache_, StoreFrames::kCoverWidth);
    // Example for the columns: m_ 20, cw_ 120, bw_ 90 and width_ 640 give tx_ 170, tw_ 440 and nw_
    // 360. The badge then starts at 530 and ends at 620, one margin from the edge, while author
    // and profile stop at 610.
    ch_ = H_ - 2 * m_;
    tx_ = 1.5f * m_ + cw_ + m_;
    tw_ = width_ - tx_ - 1.5f * m_;
    bw_ = frameWidth(cache_, DefaultFrames::kBarHeight);
    nw_ = width_ - tx_ - m_ - bw_;
    // The models fill in the font sizes through their arguments, so they must run before the
    // heights below are derived.
    nameFont_ = BookProtocol::BookStore_Name_model(nameSize_, nameColor_);
    authorFont_ = BookProtocol::BookStore_Author_model(authorSize_, authorColor_);
    profileFont_ = BookProtocol::BookStore_Profile_model(profileSize_, profileColor_);
    nh_ = nameSize_ * 1.5f;
    ah_ = authorSize_ * 1.3f;
    // The profile gets what name and author leave: ch_ 160, name size 30 and author size 20 give
    // 160 - 45 - 26 = 89.
    ph_ = ch_ - nh_ - ah_;
    float charHeight = 0;
    // One full-width character serves as the measure for a line of the profile. If no label can be
    // made, the line height becomes 0.
    if (e2d::Label* probe = BookProtocol::FileUtils_BookOfTTF("阅", profileFont_, profileSize_, profileColor_)) {
        charWidth_ = probe->getContentSize().width;
        charHeight = probe->getContentSize().height;
    }
    lineHeight_ = charHeight * 1.2f;
}

void SearchPop::draw_searchPop_table() {
    table_ = TableCells::addTable(this, this, this, e2d::Size(width_, height_));
    if (!table_) return;
    float cell = cellHeight();
    // The more cell is counted as well, because the offset depends on the full height of the
    // table.
    int cells = int(numberOfCellsInTableView(table_));
    float offset = calculateTableCellOffsetByCellIdx(height_, cell, cells, cell > 0 ? height_ / cell : 0, firstRow_, 1);
    table_->setContentOffset(e2d::Vec2(0, offset), false);
}

void SearchPop::draw_searchPop_layer() {
    removeAllChildren();
    // removeAllChildren has just taken the table out of the tree, so the pointer must not outlive
    // it; the answer handler tests it for null.
    table_ = nullptr;
    e2d::LayerColor* layer = UiElements::layer(width_, height_, 0, 0);
    if (!layer) return;
    addChild(layer);
    UiElements::addCentredSprite(layer, StoreFrames::kEmptyList);
}

float SearchPop::calculateTableCellOffsetByCellIdx(float viewHeight, float cellHeight, int cellCount, float visibleRows,
                                                   int index, int base) {
    return TableOffset::calculateTableCellOffsetByCellIdx(viewHeight, cellHeight, cellCount, visibleRows, index, base);
}

// The page after the rows shown, so no record comes twice and none is skipped.
void SearchPop::draw_searchPop_http(const std::string& listKey, int most, StoreListKind kind) {
    int page = 0, count = 0;
    // Works out page and count from the number of rows already held, with `most` as the limit.
    StoreProtocol::nextPage(int(rows_.size()), most, page, count);
    StoreProtocol::post(
        StoreProtocol::storeEndpoint(), StoreProtocol::listRequestBody(kind, listKey, page, count),
        StoreProtocol::listTag(kind, listKey), this,
        [this](e2d::HttpClient* c, e2d::HttpResponse* r) { onHttpRequestCompletedOfHttp(c, r); }, true,
        StoreProtocol::Dispatch::Immediate);
}

void SearchPop::onHttpRequestCompletedOfHttp(e2d::HttpClient*, e2d::HttpResponse* response) {
    if (!ScreenNavigation::isShown(this)) return;   // the list was left: its next page is for nobody
    // A missing response counts as a failure. The method then goes on to the reload all the same:
    // the cache is unchanged, so readRows finds more_ true again and the more cell can be touched
    // for another try.
    const bool succeeded = response && response->isSucceed();
    if (!succeeded) draw_searchPop_toast(kNoNetwork);
    const std::string body = succeeded ? StoreProtocol::bodyOf(response) : std::string();
    if (!body.empty()) {
        // Counting first means that an answer without any records still raises the number that
        // readRows compares with the record count.
        SQLCategory::update_category_store(tableKey());   // counted before parsing
        StoreProtocol::storeListAnswer(body, StoreProtocol::tagOf(response), tableKey(), day_);
    }
    // Reload from the cache table, keeping the rows that were visible where they were.
    if (!table_) {
        readRows();
        if (!rows_.empty()) draw_searchPop_table();
        return;
    }
    // Height and offset must be taken before reloadData, which works with the new rows.
    float oldHeight = table_->getContainerSize().height;
    float oldOffset = table_->getContentOffset().y;
    readRows();
    table_->reloadData();
    float newHeight = table_->getContainerSize().height;
    // The offset is measured from the bottom, so new rows at the end push it down by the growth. A
    // list of 2000 at offset 0 that grows to 3000 gets 0 + 2000 - 3000 = -1000, and the same rows
    // stay in view.
    table_->setContentOffset(e2d::Vec2(0, oldOffset + oldHeight - newHeight), false);
}

// The list screen this pop-up lies in opens the detail.
void SearchPop::jumpToBookDetail(const e2d::VariantMap& row, int position) {
    // Climbs the parents and stops at the nearest list screen; outside such a screen the call does
    // nothing.
    for (e2d::Node* node = getParent(); node; node = node->getParent())
        if (auto* screen = dynamic_cast<StoreListScreen*>(node)) {
            screen->jumpToBookDetail(row, position);
            return;
        }
}

// With 20 rows and more_ set there are 21 cells, and index 20, the first one past rows_, is the
// more cell.
ssize_t SearchPop::numberOfCellsInTableView(e2d::TableView*) { return ssize_t(rows_.size()) + (more_ ? 1 : 0); }

e2d::Size SearchPop::cellSizeForTable(e2d::TableView*) { return e2d::Size(width_, cellHeight()); }

e2d::TableViewCell* SearchPop::tableCellAtIndex(e2d::TableView* table, ssize_t idx) {
    e2d::TableViewCell* cell = TableCells::dequeueOrCreate(table);
    e2d::LayerColor* layer = TableCells::cellBackground(cell, "SearchPop", e2d::Size(width_, H_));
    if (!layer) return cell;
    layer->setPosition(0, s_);
    if (e2d::LayerColor* line = UiElements::layer(width_, s_, 0, 0)) {
        cell->addChild(line);
        UiElements::addFillingSprite(line, DefaultFrames::kLine, BookProtocol::Book_Folivra_color_cfcfcf());
    }

    if (idx < 0 || size_t(idx) >= rows_.size()) {   // the more cell (loading while the flag is clear)
        const char* picture = more_ ? StoreFrames::kMore : StoreFrames::kLoadingMore;
        // tableCellTouched finds the sprite by this name to swap its picture, so both places must
        // agree.
        if (e2d::Sprite* more = UiElements::addCentredSprite(layer, picture)) more->setName("SearchPop@Refresh");
        return cell;
    }

    const e2d::VariantMap& row = rows_[size_t(idx)].asMap();
    const std::string storename = e2d::textOf(row, "storename");
    if (e2d::LayerColor* cover = UiElements::layer(cw_, ch_, 1.5f * m_, m_)) {
        layer->addChild(cover);
        std::string file = StoreProtocol::safeBooksprite(e2d::textOf(row, "booksprite"), storename);
        if (PicturePop* picture = PicturePop::create_picturePop_node(file, e2d::textOf(row, "storesprite"), cw_, ch_)) {
            picture->setPosition(0, 0);
            cover->addChild(picture);
        }
    }

    // The blocks are stacked upwards from the bottom margin: m_ 20, ph_ 89 and ah_ 26 put the
    // author at 109 and the name at 135. With nh_ 45 the name ends at 180, the top of the cover.
    const float nameY = m_ + ph_ + ah_, authorY = m_ + ph_;
    std::string name = fitted(e2d::textOf(row, "name"), nameFont_, nameSize_, nw_);
    textLayer(layer, BookProtocol::FileUtils_BookOfTTF(name, nameFont_, nameSize_, nameColor_), nw_, nh_, tx_, nameY);
    // A new badge is made whenever a cell is built, so scrolling a row back into view looks its
    // shelf state up again.
    if (LocalPop* badge = LocalPop::create_localPop_node(storename, bw_, nh_)) {
        badge->setPosition(tx_ + nw_, nameY);
        layer->addChild(badge);
    }
    std::string author = fitted(e2d::textOf(row, "author"), authorFont_, authorSize_, tw_);
    textLayer(layer, BookProtocol::FileUtils_BookOfTTF(author, authorFont_, authorSize_, authorColor_), tw_, ah_, tx_,
              authorY);

    e2d::VariantList lines = BookProtocol::FileUtils_BookOfMsgToVector(
        e2d::textOf(row, "profile"), profileFont_, profileSize_, charWidth_, lineHeight_, tw_, ph_, false);
    const size_t n = lines.size();
    for (size_t k = 0; k < n; ++k) {
        std::string text = e2d::textOf(lines[k].asMap(), "detail");
        float w = 0;
        e2d::Label* label =
            BookProtocol::FileUtils_BookOfTTF(text, profileFont_, profileSize_, profileColor_, lineHeight_, w);
        if (!label) continue;
        // A nearly full line, or one the punctuation rule fills, ends flush with the right edge.
        float slack = tw_ - w;
        // Counted in code points, not bytes: a Chinese character takes three bytes in UTF-8 but
        // adds only one gap.
        size_t chars = e2d::utf8::length(text);
        // With tw_ 440 and characters of 24, a line of 17 is 408 wide; its slack of 32 is under 48
        // and is spread over 16 gaps, 2 each. A slack of 100 is left alone, as on the short last
        // line of a paragraph. A single character has no gap, hence the test for more than one.
        bool stretch = BookProtocol::FileUtils_BookOfFill(lines[k].asMap()) || (slack < 2 * charWidth_ && slack > 0);
        label->setAdditionalKerning(stretch && chars > 1 ? slack / float(chars - 1) : 0);
        // Lines are placed from the bottom up: for three lines of 30 and m_ 20 the first is at y
        // 80 and the last at 20. A short profile therefore rests on the bottom margin and leaves
        // its gap under the author.
        textLayer(layer, label, tw_, lineHeight_, tx_, float(n - k - 1) * lineHeight_ + m_);
    }
    return cell;
}

void SearchPop::tableCellTouched(e2d::TableView* table, e2d::TableViewCell* cell) {
    if (!cell || TableCells::wasScrolled(table)) return;
    ssize_t idx = cell->getIdx();
    if (idx < 0) return;
    if (size_t(idx) >= rows_.size()) {   // the more cell
        if (!more_) return;              // its page is loading
        // Cleared before the request goes out, so a second touch cannot ask for the same page;
        // readRows sets it again when the answer is in.
        more_ = false;
        if (e2d::Node* layer = cell->getChildByName("SearchPop@LayerColor"))
            if (auto* refresh = dynamic_cast<e2d::Sprite*>(layer->getChildByName("SearchPop@Refresh")))
                refresh->setSpriteFrame(StoreFrames::kLoadingMore);
        // At most 10 records are asked for at a time.
        draw_searchPop_http(listKey_, 10, kind_);
        return;
    }
    // A copy, not a reference: readRows empties rows_, and the row must stay valid while another
    // screen is being opened.
    const e2d::VariantMap row = rows_[size_t(idx)].asMap();
    std::string bookID;
    bool finished = false;
    // Being on the shelf is not enough: a book still installing goes on to the detail screen.
    if (SQLBook::check_book_storename(e2d::textOf(row, "storename"), bookID, finished) && finished) {
        // The time of reading is recorded before the reader's scene is created.
        SQLRecord::update_record_read(bookID, SQLProtocol::getCurrentTime());
        ScreenNavigation::forward(ScreenTable::scene(Screen::Reading, bookID));
        return;
    }
    // The position handed on is the cell index, which counts from 0.
    jumpToBookDetail(row, int(idx));
}
