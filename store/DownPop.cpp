// The store's navigation bar.
#include "store/DownPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/Director.h"
#include "engine2d/MenuItemSprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/AppProtocol.h"
#include "store/BookCategory.h"
#include "store/BookPopular.h"
#include "store/BookRecommend.h"
#include "store/BookSearch.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenNavigation.h"
#include "ui/ScreenTable.h"
#include "ui/UiElements.h"

namespace {
// Builds a bar of five equal columns and links the buttons in it to scene changes. Setup measures
// the bar, lays its background, then adds one tab per column; four flags choose between a button
// and a selected tab, while the shelf tab is a button in every case. A button keeps a pointer to
// one of the jumpTo methods, which pass the new scene to ScreenNavigation. The enumerators are the
// column numbers, so their order is the order of the tabs from left to right.
enum Column { kBook, kRecommend, kCategory, kPopular, kSearch };

// A "default_001.png" block scaled to the tab, tinted.
e2d::Sprite* block(float w, float h, const e2d::Color3B& tint, uint8_t opacity) {
    // Without the sprite there is no block, and addNormalTab then leaves out the button but still
    // draws the icon.
    e2d::Sprite* s = UiElements::sprite(DefaultFrames::kWhite);
    if (!s) return nullptr;
    UiElements::fill(s, e2d::Size(w, h));
    s->setColor(tint);
    s->setOpacity(opacity);
    return s;
}
}   // namespace

DownPop* DownPop::create_downPop_node(bool recommend, bool category, bool popular, bool search) {
    return ScreenFactory::create<DownPop>(
        [&](DownPop* pop) { return pop->init_downPop(recommend, category, popular, search); });
}

// The flags are taken as they come and not checked against each other: with all four false the bar
// has five buttons, and two true flags give two selected tabs.
bool DownPop::init_downPop(bool recommend, bool category, bool popular, bool search) {
    if (!Node::init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    recommend_ = recommend;
    category_ = category;
    popular_ = popular;
    search_ = search;
    // The order matters: the background needs t_ and h_, and the tabs are children of bar_, so
    // without it they are not drawn.
    draw_downPop_interval();
    draw_downPop_tiled();
    draw_downPop_book();
    recommend_ ? draw_downPop_recommend_selected() : draw_downPop_recommend();
    category_ ? draw_downPop_category_selected() : draw_downPop_category();
    popular_ ? draw_downPop_popular_selected() : draw_downPop_popular();
    search_ ? draw_downPop_search_selected() : draw_downPop_search();
    return true;
}

void DownPop::draw_downPop_interval() {
    h_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kBarHeight);
    // The bar spans the visible screen and not the parent's width: 750 across gives tabs of 150,
    // with column 2 starting at x 300.
    t_ = e2d::Director::getInstance()->getVisibleSize().width / 5;
}

void DownPop::draw_downPop_tiled() {
    bar_ = UiElements::layer(t_ * 5, h_, 0, 0);
    if (!bar_) return;
    addChild(bar_);
    UiElements::addFillingSprite(bar_, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f());
}

void DownPop::addNormalTab(int column, const char* icon, void (DownPop::*action)()) {
    if (!bar_) return;
    e2d::LayerColor* tab = UiElements::layer(t_, h_, column * t_, 0);
    if (!tab) return;
    bar_->addChild(tab);
    // Opacity 0 lets the bar's own background show through while the button is at rest; the
    // pressed block is opaque and darkens the tab.
    e2d::Sprite* normal = block(t_, h_, BookProtocol::Book_Folivra_color_28231f(), 0);
    e2d::Sprite* pressed = block(t_, h_, BookProtocol::Book_Folivra_color_221d19(), 255);
    if (normal && pressed) {
        // The callback keeps a plain pointer to this node, which is fine as long as the item stays
        // in this node's own tree.
        e2d::MenuItemSprite* item =
            e2d::MenuItemSprite::create(normal, pressed, [this, action](e2d::Ref*) { (this->*action)(); });
        if (item) {
            if (e2d::Menu* menu = e2d::Menu::create(item)) tab->addChild(menu);
        }
    }
    // Added after the menu so that the icon lies over the pressed block and does not vanish during
    // a touch.
    UiElements::addCentredSprite(tab, icon);
}

void DownPop::addSelectedTab(int column, const char* icon) {
    if (!bar_) return;
    e2d::LayerColor* tab = UiElements::layer(t_, h_, column * t_, 0);
    if (!tab) return;
    bar_->addChild(tab);
    if (e2d::Sprite* s = UiElements::addCentredSprite(tab, icon))
        s->setColor(BookProtocol::Book_Folivra_color_ef6b63());
}

void DownPop::draw_downPop_book() { addNormalTab(kBook, BarFrames::kShelf, &DownPop::jumpToBook); }
void DownPop::draw_downPop_recommend() { addNormalTab(kRecommend, BarFrames::kRecommend, &DownPop::jumpToRecommend); }
void DownPop::draw_downPop_recommend_selected() { addSelectedTab(kRecommend, BarFrames::kRecommendSelected); }
void DownPop::draw_downPop_category() { addNormalTab(kCategory, BarFrames::kCategory, &DownPop::jumpToCategory); }
void DownPop::draw_downPop_category_selected() { addSelectedTab(kCategory, BarFrames::kCategorySelected); }
void DownPop::draw_downPop_popular() { addNormalTab(kPopular, BarFrames::kPopular, &DownPop::jumpToPopular); }
void DownPop::draw_downPop_popular_selected() { addSelectedTab(kPopular, BarFrames::kPopularSelected); }
void DownPop::draw_downPop_search() { addNormalTab(kSearch, BarFrames::kSearch, &DownPop::jumpToSearch); }
void DownPop::draw_downPop_search_selected() { addSelectedTab(kSearch, BarFrames::kSearchSelected); }

// The shelf scene is looked up by its Screen value and shown as a step back; the store tabs below
// create their scenes directly and replace without movement.
void DownPop::jumpToBook() { ScreenNavigation::back(ScreenTable::scene(Screen::Shelf)); }
void DownPop::jumpToRecommend() {
    ScreenNavigation::replace(BookRecommend::create_bookRecommend_scene(), ScreenMove::None);
}
void DownPop::jumpToCategory() {
    ScreenNavigation::replace(BookCategory::create_bookCategory_scene(), ScreenMove::None);
}
void DownPop::jumpToPopular() { ScreenNavigation::replace(BookPopular::create_bookPopular_scene(), ScreenMove::None); }
void DownPop::jumpToSearch() { ScreenNavigation::replace(BookSearch::create_bookSearch_scene(), ScreenMove::None); }
