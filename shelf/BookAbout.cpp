// The about screen.
#include "shelf/BookAbout.h"

#include "engine/BookProtocol.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/AppProtocol.h"
#include "shelf/BookSelf.h"
#include "ui/CurrentInstance.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"
#include "ui/UiElements.h"

// Builds a screen of two centred pictures under a head bar and leads back to the shelf. The
// factory runs init_bookAbout, which measures first and then draws; sizes and positions are kept
// in members that the later steps read. The key and touch listeners follow once the entry
// transition has finished. Both head bar buttons and the Back key end in the same jumpToBookSelf.
e2d::Scene* BookAbout::create_bookAbout_scene() { return ScreenFactory::scene(init_bookAbout_scene()); }

BookAbout* BookAbout::init_bookAbout_scene() {
    return ScreenFactory::create<BookAbout>([](BookAbout* about) { return about->init_bookAbout(); });
}

// Creates nothing: it hands out the instance that init_bookAbout registered.
BookAbout* BookAbout::create_bookAbout_static() { return CurrentInstance<BookAbout>::get(); }

BookAbout::~BookAbout() { CurrentInstance<BookAbout>::clear(this); }

bool BookAbout::init_bookAbout() {
    if (!Layer::init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    CurrentInstance<BookAbout>::set(this);
    draw_bookabout_scene();
    // Has to run before the steps below, which place their nodes from m_ and the picture sizes.
    // The head bar in turn comes before the return button and the title, since both are attached
    // to head_.
    draw_bookabout_interval();
    draw_bookabout_statusBar();
    draw_bookabout_head();
    draw_bookabout_return();
    draw_bookabout_name();
    draw_bookabout_icon();
    draw_bookabout_down();
    return true;
}

void BookAbout::draw_bookabout_scene() { ScreenLayout::addBackground(this); }

void BookAbout::draw_bookabout_interval() {
    auto width = [this](const char* frame) { return AppProtocol::SpriteFrame_getContentSize_Width(cache_, frame); };
    m_ = ScreenMetrics::compute(cache_);
    iconWidth_ = width(AboutFrames::kIconWidth);
    iconHeight_ = width(AboutFrames::kIconHeight);
    iconX_ = (m_.visW - iconWidth_) * 0.5f;
    // Leaves a gap of 0.875 icon heights under the head bar: with headY_ at 1700 and a height of
    // 400 the layer starts at 950 and ends at 1350, 350 below the bar.
    iconY_ = m_.headY - 1.875f * iconHeight_;
    lowerWidth_ = width(AboutFrames::kFooterWidth);
    lowerHeight_ = width(AboutFrames::kFooterHeight);
    lowerX_ = (m_.visW - lowerWidth_) * 0.5f;
    lowerY_ = 0.875f * lowerHeight_;
}

void BookAbout::draw_bookabout_statusBar() { ScreenLayout::addStatusStrip(this, m_); }

void BookAbout::draw_bookabout_head() { head_ = ScreenLayout::addHeadBar(this, m_); }

void BookAbout::draw_bookabout_return() {
    ScreenLayout::addReturnButton(head_, m_, [this](e2d::Ref* sender) { jumpToBookSelf(sender); });
}

void BookAbout::draw_bookabout_name() {
    ScreenLayout::addTitleButton(head_, m_, AboutFrames::kTitle, [this](e2d::Ref* sender) { jumpToBookSelf(sender); });
}

void BookAbout::draw_bookabout_icon() {
    e2d::LayerColor* layer = UiElements::layer(iconWidth_, iconHeight_, iconX_, iconY_);
    if (!layer) return;
    addChild(layer);
    UiElements::addCentredSprite(layer, AboutFrames::kIcon);
}

void BookAbout::draw_bookabout_down() {
    e2d::LayerColor* layer = UiElements::layer(lowerWidth_, lowerHeight_, lowerX_, lowerY_);
    if (!layer) return;
    addChild(layer);
    // The sprite may be missing, so the tint is applied only when there is one.
    if (e2d::Sprite* picture = UiElements::addCentredSprite(layer, AboutFrames::kFooter))
        picture->setColor(BookProtocol::Book_Folivra_color_595959());
}

void BookAbout::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    bookAbout_onKey_event();
    draw_bookabout_event();
}

void BookAbout::bookAbout_onKey_event() {
    ScreenInput::installKeyReleased(
        this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event* event) { onKeyReleased(code, event); });
}

void BookAbout::draw_bookabout_event() { ScreenInput::installSwallowingTouch(this); }

void BookAbout::onKeyReleased(e2d::EventKeyboard::KeyCode code, e2d::Event*) {
    if (ScreenInput::isBack(code)) jumpToBookSelf();
}

void BookAbout::jumpToBookSelf() { ScreenNavigation::back(BookSelf::create_bookSelf_scene()); }

// Adapter for the buttons, whose callbacks pass a sender that is not needed here.
void BookAbout::jumpToBookSelf(e2d::Ref*) { jumpToBookSelf(); }
