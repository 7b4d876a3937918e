// The shared recipe of the store's list screens: daily refresh, first request, answer.
#include "store/StoreListScreen.h"

#include "engine2d/HttpResponse.h"
#include "engine2d/SpriteFrameCache.h"
#include "storage/SQLCategory.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLStore.h"
#include "store/SearchPop.h"
#include "store/StoreProtocol.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"

void StoreListScreen::initListState(const std::string& key, int kind, int position, bool returning) {
    cache_ = e2d::SpriteFrameCache::getInstance();
    key_ = key;
    kind_ = kind;
    position_ = position;
    returning_ = returning;
    day_ = SQLProtocol::getDayTime();
    SQLProtocol::FileUtils_CreateOfDirectory("bookcover");
    if (!SQLStore::check_store_table(key_)) SQLStore::create_store_table(key_);
}

bool StoreListScreen::drawNetwork() {
    if (SQLCategory::check_category_time(day_, key_) && SQLStore::get_store_model(key_)) {
        drawVector();
        return false;
    }
    SQLCategory::update_category_store(day_, key_);
    firstRequest();  // the placeholder stays until the answer
    return true;
}

void StoreListScreen::handleListAnswer(e2d::HttpResponse* response) {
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
        SQLCategory::update_category_store(key_);  // counted before parsing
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
