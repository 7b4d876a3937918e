// The shared recipe of the store's list screens: construction, daily refresh, first request,
// answer, the detail and the way back.
#include "store/StoreListScreen.h"

#include "engine2d/HttpResponse.h"
#include "engine2d/SpriteFrameCache.h"
#include "storage/SQLCategory.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLStore.h"
#include "store/BookDetail.h"
#include "store/DownPop.h"
#include "store/SearchPop.h"
#include "store/StoreProtocol.h"
#include "ui/Frames.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"
#include "ui/ScreenTable.h"
#include "ui/UiElements.h"

namespace {

// The title frame of a list with a fixed title ("": the category's own picture).
const char* titleFrame(StoreListKind kind) {
    switch (kind) {
    case StoreListKind::Recommend: return StoreFrames::kRecommendTitle;
    case StoreListKind::Popular: return StoreFrames::kPopularTitle;
    case StoreListKind::Search: return StoreFrames::kSearchTitle;
    case StoreListKind::Category: break;
    }
    return "";
}

}   // namespace

bool StoreListScreen::initList(StoreListKind kind, const std::string& key, int position, bool returning) {
    if (!Layer::init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    key_ = key;
    kind_ = kind;
    position_ = position;
    returning_ = returning;
    day_ = SQLProtocol::getDayTime();
    SQLProtocol::FileUtils_CreateOfDirectory("bookcover");
    if (!SQLStore::check_store_table(key_)) SQLStore::create_store_table(key_);

    // A category list has no navigation bar: its list reaches the bottom.
    const bool withBar = kind != StoreListKind::Category;
    ScreenLayout::addBackground(this);
    m_ = withBar ? ScreenMetrics::compute(cache_, true)
                 : ScreenMetrics::compute(cache_, false, DefaultFrames::kWideTitleWidth);
    ScreenLayout::addStatusStrip(this, m_);
    head_ = ScreenLayout::addHeadBar(this, m_);
    drawHead();
    if (withBar) {
        if (e2d::LayerColor* bottom = UiElements::layer(m_.visW, m_.bottomBarHeight, 0, 0)) {
            addChild(bottom);
            if (DownPop* bar =
                    DownPop::create_downPop_node(kind == StoreListKind::Recommend, kind == StoreListKind::Category,
                                                 kind == StoreListKind::Popular, kind == StoreListKind::Search))
                bottom->addChild(bar);
        }
    }
    content_ = ScreenLayout::addContentArea(this, m_);
    // The search screen's content area stays empty until the first search.
    if (kind != StoreListKind::Search) drawWifi();
    return true;
}

void StoreListScreen::drawHead() { ScreenLayout::addTitle(head_, m_, titleFrame(kind_)); }

void StoreListScreen::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    onEntry();
    ScreenInput::installScreenListeners(this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event*) {
        if (ScreenInput::isBack(code)) jumpBack();
    });
}

void StoreListScreen::onEntry() {
    if (returning_) drawVector();
    else drawNetwork();
}

bool StoreListScreen::drawNetwork() {
    if (SQLCategory::check_category_time(day_, key_) && SQLStore::get_store_model(key_)) {
        drawVector();
        return false;
    }
    SQLCategory::update_category_store(day_, key_);
    // The placeholder stays until the answer. A category list goes to the client's queue and
    // keeps the client's read time-out; the other lists go at once with a 10 s read time-out.
    drawHttp(StoreProtocol::listTag(kind_, key_), "", StoreProtocol::kPageSize);
    return true;
}

void StoreListScreen::drawHttp(const std::string& fenlei, const std::string& keyword, int count) {
    const bool category = kind_ == StoreListKind::Category;
    StoreProtocol::post(
        StoreProtocol::storeEndpoint(), StoreProtocol::listRequestBody(kind_, category ? key_ : keyword, 0, count),
        fenlei, this, [this](e2d::HttpClient* c, e2d::HttpResponse* r) { onHttpRequestCompletedOfHttp(c, r); },
        !category, category ? StoreProtocol::Dispatch::Queued : StoreProtocol::Dispatch::Immediate);
}

void StoreListScreen::onHttpRequestCompletedOfHttp(e2d::HttpClient*, e2d::HttpResponse* response) {
    // A screen that was left (the user may be on a fresh copy of it already) takes no answer.
    if (!ScreenNavigation::isShown(this)) return;
    if (!response || !response->isSucceed()) {
        drawToast("当前无网络,请稍候再试");
        if (content_) content_->removeAllChildren();
        return;
    }
    const std::string body = StoreProtocol::bodyOf(response);
    if (!body.empty()) {
        beforeAnswerCounted();
        SQLCategory::update_category_store(key_);   // counted before parsing
        StoreProtocol::storeListAnswer(body, StoreProtocol::tagOf(response), key_, day_);
    }
    drawVector();
}

void StoreListScreen::drawVector() {
    if (!content_) return;
    content_->removeAllChildren();
    SearchPop* pop = SearchPop::create_searchPop_node(popListKey(), m_.visW, m_.contentHeight, kind_, position_);
    if (!pop) return;
    pop->setAnchorPoint(e2d::Vec2(0, 0));
    pop->setNormalizedPosition(e2d::Vec2(0, 0));
    content_->addChild(pop);
}

void StoreListScreen::drawWifi() { ScreenLayout::showPlaceholder(content_); }

void StoreListScreen::jumpToBookDetail(const e2d::VariantMap& row, int position) {
    ScreenNavigation::forward(
        BookDetail::create_bookDetail_scene(row, categoryID(), categoryPosition(), position, kind_));
}

void StoreListScreen::jumpBack() { ScreenNavigation::back(ScreenTable::scene(Screen::Shelf)); }
