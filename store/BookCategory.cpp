// The store's category screen.
#include "store/BookCategory.h"

#include "engine2d/SpriteFrameCache.h"
#include "store/BookClassified.h"
#include "store/CategoryPop.h"
#include "store/DownPop.h"
#include "ui/CurrentInstance.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"
#include "ui/ScreenTable.h"
#include "ui/UiElements.h"

e2d::Scene* BookCategory::create_bookCategory_scene() { return ScreenFactory::scene(init_bookCategory_scene(0)); }

e2d::Scene* BookCategory::create_bookCategory_scene(int position) {
    return ScreenFactory::scene(init_bookCategory_scene(position));
}

// The factory runs init_bookCategory on the new object through this lambda; the public scene
// functions differ only in the row they pass, 0 for a fresh screen.
BookCategory* BookCategory::init_bookCategory_scene(int position) {
    return ScreenFactory::create<BookCategory>([&](BookCategory* s) { return s->init_bookCategory(position); });
}

BookCategory* BookCategory::create_bookCategory_static() { return CurrentInstance<BookCategory>::get(); }

BookCategory::~BookCategory() { CurrentInstance<BookCategory>::clear(this); }

bool BookCategory::init_bookCategory(int position) {
    if (!Layer::init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    CurrentInstance<BookCategory>::set(this);
    position_ = position;
    ScreenLayout::addBackground(this);
    // The metrics come before the strip, the bars and the content area, since all of these are
    // sized from m_.
    m_ = ScreenMetrics::compute(cache_, true);
    ScreenLayout::addStatusStrip(this, m_);
    head_ = ScreenLayout::addHeadBar(this, m_);
    ScreenLayout::addTitle(head_, m_, StoreFrames::kCategoryTitle);
    if (e2d::LayerColor* bottom = UiElements::layer(m_.visW, m_.bottomBarHeight, 0, 0)) {
        addChild(bottom);
        if (DownPop* bar = DownPop::create_downPop_node(false, true, false, false)) bottom->addChild(bar);
    }
    content_ = ScreenLayout::addContentArea(this, m_);
    // Only a placeholder is shown while the screen slides in; the list itself is built in
    // onEnterTransitionDidFinish.
    ScreenLayout::showPlaceholder(content_);
    return true;
}

void BookCategory::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (content_) {
        // Takes away the placeholder, and also a list from an earlier entry, so that entering
        // again does not stack a second CategoryPop on the first.
        content_->removeAllChildren();
        // position_ is the row handed to the factory, which is how the list comes back to where
        // the reader left it.
        if (CategoryPop* pop = CategoryPop::create_categoryPop_node(m_.visW, m_.contentHeight, position_)) {
            pop->setAnchorPoint(e2d::Vec2(0, 0));
            pop->setNormalizedPosition(e2d::Vec2(0, 0));
            content_->addChild(pop);
        }
    }
    ScreenInput::installScreenListeners(this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event*) {
        if (ScreenInput::isBack(code)) jumpToBookSelf();
    });
}

void BookCategory::jumpToBookClassified(const std::string& categoryID, int position) {
    // The position travels with the book list, which hands it back when it returns: leaving from
    // row 7 ends in create_bookCategory_scene(7).
    ScreenNavigation::forward(BookClassified::create_bookClassified_scene(categoryID, position));
}

void BookCategory::jumpToBookSelf() { ScreenNavigation::back(ScreenTable::scene(Screen::Shelf)); }
