// The shelf-state badge of a store row.
#include "store/LocalPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/LayerColor.h"
#include "engine2d/SpriteFrameCache.h"
#include "storage/SQLBook.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/UiElements.h"

namespace {
// Looks a store name up on the shelf and draws the matching badge, or nothing. Only an unfinished
// book starts the timer, which repeats the look-up and ends itself once the book is finished. This
// key names that timer, so starting, stopping and isRefreshing must all use it.
constexpr const char* kRefreshKey = "LocalPop@refresh";
}

LocalPop* LocalPop::create_localPop_node(const std::string& storename, float width, float height) {
    return ScreenFactory::create<LocalPop>([&](LocalPop* pop) { return pop->init_localPop(storename, width, height); });
}

bool LocalPop::init_localPop(const std::string& storename, float width, float height) {
    if (!init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    storename_ = storename;
    width_ = width;
    height_ = height;
    setContentSize(e2d::Size(width, height));
    std::string bookID;
    bool finished = false;
    // Still a success: the caller gets an empty node without container or timer, so a book added
    // later needs a new badge to show up.
    if (!SQLBook::check_book_storename(storename_, bookID, finished)) return true;   // not on the shelf
    draw_localPop_layer();
    if (finished) {
        draw_localPop_sprite_03();
    } else {
        draw_localPop_sprite_02();
        schedule([this](float dt) { draw_localPop_refresh(dt); }, kRefresh, kRefreshKey);
    }
    return true;
}

void LocalPop::draw_localPop_layer() {
    container_ = UiElements::layer(width_, height_, 0, 0);
    if (container_) addChild(container_);
}

void LocalPop::drawBadge(const std::string& mark) {
    if (!container_) return;
    // The old badge goes first, or the installed mark would be drawn on top of the installing one.
    container_->removeAllChildren();
    e2d::Color3B tint = BookProtocol::Book_Folivra_color_ef6b63();
    UiElements::addFillingSprite(container_, StoreFrames::kBadge, tint);
    if (e2d::Sprite* sign = UiElements::addCentredSprite(container_, mark)) sign->setColor(tint);
}

void LocalPop::draw_localPop_sprite_02() {
    drawBadge(StoreFrames::kBadgeInstalling);
    installedShown_ = false;
}

void LocalPop::draw_localPop_sprite_03() {
    drawBadge(StoreFrames::kBadgeInstalled);
    installedShown_ = true;
}

void LocalPop::draw_localPop_refresh(float) {
    std::string bookID;
    bool finished = false;
    // If the book leaves the shelf meanwhile, the installing badge stays and the timer keeps
    // running.
    if (!SQLBook::check_book_storename(storename_, bookID, finished) || !finished) return;
    draw_localPop_sprite_03();
    unschedule(kRefreshKey);
}

bool LocalPop::isRefreshing() const { return isScheduled(kRefreshKey); }
