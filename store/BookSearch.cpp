// The store's search screen.
#include "store/BookSearch.h"

#include "engine/BookProtocol.h"
#include "engine2d/Director.h"
#include "platform/AdsProtocol.h"
#include "platform/AppProtocol.h"
#include "storage/SQLCategory.h"
#include "store/StoreProtocol.h"
#include "ui/CurrentInstance.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"
#include "ui/UiElements.h"

namespace {
// Reads the store on each call, so a keyword written by beforeAnswerCounted counts at once for
// search, the input box and popListKey.
std::string storedKeyword() {
    std::string keyword;
    SQLCategory::get_category_search("search", keyword);
    return keyword;
}
}   // namespace

e2d::Scene* BookSearch::create_bookSearch_scene() { return ScreenFactory::scene(init_bookSearch_scene(-1, false)); }

e2d::Scene* BookSearch::create_bookSearch_scene(int position) {
    return ScreenFactory::scene(init_bookSearch_scene(position, true));
}

BookSearch* BookSearch::init_bookSearch_scene(int position, bool returning) {
    return ScreenFactory::create<BookSearch>([&](BookSearch* s) { return s->init_bookSearch(position, returning); });
}

BookSearch* BookSearch::create_bookSearch_static() { return CurrentInstance<BookSearch>::get(); }

BookSearch::~BookSearch() { CurrentInstance<BookSearch>::clear(this); }

bool BookSearch::init_bookSearch(int position, bool returning) {
    // The keyword has to be cleared below before draw_booksearch_editBox reads it, or a fresh box
    // would show the previous search.
    if (!initList(StoreListKind::Search, "search", position, returning)) return false;
    CurrentInstance<BookSearch>::set(this);
    // A fresh search screen forgets the previous results and keyword.
    if (!returning_) SQLCategory::update_category_store(day_, "search", "");
    return true;
}

void BookSearch::drawHead() {
    ScreenLayout::addTitle(head_, m_, StoreFrames::kSearchTitle);
    // The bar's height is taken from a frame's width. It hangs directly under the head bar and its
    // height is taken off the content: with headY 860 and a height of 90 the bar sits at y 770,
    // and the content is 90 lower. Both members must be set before draw_booksearch_bar uses them.
    searchBarHeight_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kTitleWidth);
    searchBarY_ = m_.headY - searchBarHeight_;
    m_.contentHeight = m_.visH - m_.statusHeight - m_.headHeight - m_.bottomBarHeight - searchBarHeight_;
    draw_booksearch_bar();
}

void BookSearch::draw_booksearch_bar() {
    const float m = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kMargin);
    const float R = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kButtonWidth);
    const float inputHeight = AppProtocol::SpriteFrame_getContentSize_Width(cache_, StoreFrames::kInputHeight);
    e2d::LayerColor* bar = UiElements::layer(m_.visW, searchBarHeight_, 0, searchBarY_);
    if (!bar) return;
    addChild(bar);
    UiElements::addFillingSprite(bar, DefaultFrames::kBand, BookProtocol::Book_Folivra_color_ffffff());
    if (e2d::LayerColor* button = UiElements::layer(R, searchBarHeight_, m_.visW - R, 0)) {
        bar->addChild(button);
        UiElements::addButton(button, StoreFrames::kSearch, [this](e2d::Ref*) { jumpToSearch(); });
    }
    // The input area leaves one margin on its left and one before the button. With visW 720, R 100
    // and m 20 it is 580 wide, from x 20 to 600, and the button starts at 620.
    inputArea_ = UiElements::layer(m_.visW - R - 2 * m, inputHeight, m, (searchBarHeight_ - inputHeight) * 0.5f);
    if (inputArea_) bar->addChild(inputArea_);
}

void BookSearch::draw_booksearch_editBox() {
    // Needs the area made by draw_booksearch_bar; a repeated call keeps the existing box and its
    // text.
    if (!inputArea_ || editBox_) return;
    const float m = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kMargin);
    const e2d::Size area = inputArea_->getContentSize();
    editBox_ = e2d::EditBox::create(e2d::Size(area.width - 2 * m, area.height - m));
    if (!editBox_) return;
    float size = 0;
    e2d::Color3B colour;
    std::string font = BookProtocol::BookSearch_Name_model(size, colour);
    editBox_->setFont(font, size);
    editBox_->setFontColor(BookProtocol::Book_Folivra_color_221d19());
    editBox_->setPlaceHolder("书名/作者/关键字");
    editBox_->setMaxLength(20);
    editBox_->setInputMode(e2d::EditBox::InputMode::SINGLE_LINE);
    editBox_->setReturnType(e2d::EditBox::KeyboardReturnType::SEARCH);
    editBox_->setNormalizedPosition(e2d::Vec2(0.5f, 0.5f));
    editBox_->setDelegate(this);
    editBox_->setText(storedKeyword());
    inputArea_->addChild(editBox_, 99);
}

void BookSearch::onEntry() {
    draw_booksearch_editBox();
    // Only a returning screen has earlier results to draw.
    if (returning_) drawVector();
}

void BookSearch::openFromShortcut() {
    if (e2d::Scene* running = e2d::Director::getInstance()->getRunningScene())
        for (e2d::Node* child : running->getChildren())
            if (auto* shown = dynamic_cast<BookSearch*>(child)) {
                // An open search screen ends the shortcut here even when its box does not exist
                // yet, so a second one is never stacked on it.
                if (shown->editBox_) shown->editBox_->openKeyboard();
                return;
            }
    AdsProtocol::hide_Banner();   // leaving the reading page takes its banner away
    ScreenNavigation::forward(create_bookSearch_scene());
}

bool BookSearch::search(const std::string& text) {
    // The results shown, or the ones on their way, are this keyword's.
    if (text.empty() || text == storedKeyword() || text == sentKeyword_) return false;
    drawWifi();
    draw_booksearch_http("search", text, StoreProtocol::kFirstSearchSize);
    return true;
}

// A missing box counts as empty text. Only the button shows the toast; editBoxReturn leaves empty
// text to search, which refuses it silently.
void BookSearch::jumpToSearch() {
    const std::string text = editBox_ ? editBox_->getText() : std::string();
    if (text.empty()) {
        drawToast("你还未输入任何词语,请重新输入");
        return;
    }
    search(text);
}

void BookSearch::editBoxReturn(e2d::EditBox* box) {
    if (box) search(box->getText());
}

// Only the answer of the last search sent counts: one overtaken by a newer search is dropped.
void BookSearch::draw_booksearch_http(const std::string& fenlei, const std::string& keyword, int count) {
    // Set before the request goes out, so a second trigger with the same text, such as the return
    // key followed by the button, is refused by search.
    sentKeyword_ = keyword;
    StoreProtocol::post(
        StoreProtocol::storeEndpoint(), StoreProtocol::listRequestBody(kind_, keyword, 0, count), fenlei, this,
        [this, keyword](e2d::HttpClient* c, e2d::HttpResponse* r) {
            // The lambda holds its own copy of the keyword. After searches for "a" and then "b",
            // the answer for "a" finds "b" here and returns, leaving "b" marked as on its way.
            if (keyword != sentKeyword_) return;
            onHttpRequestCompletedOfHttp(c, r);
            // Cleared only after the handler, because beforeAnswerCounted still reads it. If the
            // keyword was not stored, the same search can then be sent again.
            sentKeyword_.clear();
        },
        true, StoreProtocol::Dispatch::Immediate);
}

// The answer replaces the results and stores the keyword it was sent for (the box may hold
// other text by now).
void BookSearch::beforeAnswerCounted() { SQLCategory::update_category_store(day_, "search", sentKeyword_); }

// Uses the stored keyword rather than the box's text, which may have been edited since the results
// arrived.
std::string BookSearch::popListKey() const { return storedKeyword(); }
