// The reading menu: head bar, five bar items, one settings panel at a time, closing area.
#include "reader/ThemePop.h"

#include "engine/BookProtocol.h"
#include "engine2d/Director.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/AppProtocol.h"
#include "reader/BookChapter.h"
#include "reader/FlipPop.h"
#include "reader/LightPop.h"
#include "reader/ReadPop.h"
#include "reader/ReaderElements.h"
#include "storage/SQLStaff.h"
#include "ui/CurrentInstance.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/UiElements.h"

namespace {

// Draws the menu over the whole visible area and keeps its state: which panel is open, which bar
// item is marked and how high the closing area is. init_chapterPop measures the screen first, then
// draws piece by piece from those measures. A tap on a panel's item swaps the panel and redraws
// the item with the opposite action, so the item itself carries whether the next tap opens or
// closes. Changes to the page go through the current BookChapter and are skipped when there is
// none.
const char* const kOther = "ThemePop@Other";
const char* const kPanel = "ThemePop@OtherPop";
const char* const kFlip = "ThemePop@Flip";
const char* const kDay = "ThemePop@Day";
const char* const kLight = "ThemePop@Light";
const char* const kRead = "ThemePop@Read";

}   // namespace

ThemePop* ThemePop::create_temePop_node() {
    return ScreenFactory::create<ThemePop>([](ThemePop* pop) { return pop->init_chapterPop(); });
}

ThemePop* ThemePop::create_temePop_static() { return CurrentInstance<ThemePop>::get(); }

ThemePop::~ThemePop() { CurrentInstance<ThemePop>::clear(this); }

bool ThemePop::init_chapterPop() {
    if (!Node::init()) return false;
    CurrentInstance<ThemePop>::set(this);
    cache_ = e2d::SpriteFrameCache::getInstance();
    // Has to run before the drawing steps: they all place themselves by the sizes it sets.
    draw_themePop_interval();
    draw_themePop_statusBar();
    // Sets head_, to which the return button is attached in the next step; without a head there is
    // no button.
    draw_themePop_head();
    draw_themePop_return();
    draw_themePop_catalog();
    draw_themePop_flip_001();
    drawDayItem();
    draw_themePop_light_001();
    draw_themePop_read_001();
    draw_themePop_other();
    draw_themePop_event();
    return true;
}

// ---- Drawing ---------------------------------------------------------------------------

void ThemePop::draw_themePop_interval() {
    e2d::Size v = e2d::Director::getInstance()->getVisibleSize();
    visW_ = v.width;
    visH_ = v.height;
    setContentSize(v);
    statusHeight_ = AppProtocol::statusBar_height();
    headHeight_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kHeadHeight);
    // The head hangs directly under the status strip: 800 high with a strip of 20 and a head of 50
    // puts it at y = 730.
    headY_ = visH_ - statusHeight_ - headHeight_;
    returnWidth_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kButtonWidth);
    // A fifth of the width for each of the five items, matching the x offsets 0, 0.2, 0.4, 0.6 and
    // 0.8 used when they are added.
    itemWidth_ = 0.2f * visW_;
    barHeight_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kBarHeight);
}

void ThemePop::draw_themePop_statusBar() {
    e2d::LayerColor* strip = UiElements::layer(visW_, statusHeight_, 0, visH_ - statusHeight_);
    if (!strip) return;
    UiElements::addFillingSprite(strip, DefaultFrames::kBand, BookProtocol::Book_Folivra_color_28231f());
    addChild(strip);
    // Reached only when the strip was made; otherwise the platform's status bar colour is left as
    // it was.
    AppProtocol::statusBar_color(false);
}

void ThemePop::draw_themePop_head() {
    e2d::LayerColor* head = UiElements::layer(visW_, headHeight_, 0, headY_);
    if (!head) return;
    UiElements::addFillingSprite(head, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f());
    addChild(head);
    head_ = head;
}

void ThemePop::draw_themePop_return() {
    if (!head_) return;
    e2d::LayerColor* back = UiElements::layer(returnWidth_, headHeight_, 0, 0);
    if (!back) return;
    // The position is relative to the head layer, so the button sits at its left edge at (0, 0).
    UiElements::addButton(back, DefaultFrames::kBackLight, [this](e2d::Ref* sender) { jumpToBookSelf(sender); });
    head_->addChild(back);
}

void ThemePop::addBarItem(const char* name, float x, const char* icon, bool accent,
                          void (ThemePop::*action)(e2d::Ref*)) {
    // A named item replaces its predecessor, so switching between the plain and the marked form
    // never leaves two on top of each other. An item without a name cannot be replaced and must be
    // drawn only once.
    if (name) removeChildByName(name);
    e2d::LayerColor* item = UiElements::layer(itemWidth_, barHeight_, x, 0);
    if (!item) return;
    ButtonLook look{DefaultFrames::kWhite, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f(),
                    BookProtocol::Book_Folivra_color_221d19(), false};
    // With an action the background is a button that calls the given member on this menu; without
    // one it is a plain sprite of the same normal colour.
    if (action)
        ReaderElements::addFillingButton(item, look, [this, action](e2d::Ref* sender) { (this->*action)(sender); });
    else UiElements::addFillingSprite(item, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f());
    e2d::Sprite* picture = UiElements::addCentredSprite(item, icon);
    // The accent only tints the icon; the background is the same in both forms.
    if (picture && accent) picture->setColor(BookProtocol::Book_Folivra_color_ef6b63());
    if (name) addChild(item, 0, name);
    else addChild(item);
}

void ThemePop::draw_themePop_catalog() { addBarItem(nullptr, 0, BarFrames::kCatalog, false, &ThemePop::jumpToCatalog); }
// The 001 forms of flip, light and read are unmarked and open their panel; the 002 forms are
// marked and close it. Drawing one form is therefore also what sets the next tap's action.
void ThemePop::draw_themePop_flip_001() {
    addBarItem(kFlip, 0.2f * visW_, BarFrames::kFlip, false, &ThemePop::jumpToFlip_001);
}
void ThemePop::draw_themePop_flip_002() {
    addBarItem(kFlip, 0.2f * visW_, BarFrames::kFlip, true, &ThemePop::jumpToFlip_002);
}
// The item shows the mode it leads to: the day icon calls jumpToDay, the night icon jumpToNight.
void ThemePop::draw_themePop_day_001() { addBarItem(kDay, 0.4f * visW_, BarFrames::kDay, false, &ThemePop::jumpToDay); }
void ThemePop::draw_themePop_day_002() {
    addBarItem(kDay, 0.4f * visW_, BarFrames::kNight, false, &ThemePop::jumpToNight);
}
void ThemePop::draw_themePop_light_001() {
    addBarItem(kLight, 0.6f * visW_, BarFrames::kBrightness, false, &ThemePop::jumpToLight_001);
}
void ThemePop::draw_themePop_light_002() {
    addBarItem(kLight, 0.6f * visW_, BarFrames::kBrightness, true, &ThemePop::jumpToLight_002);
}
void ThemePop::draw_themePop_read_001() {
    addBarItem(kRead, 0.8f * visW_, BarFrames::kSettings, false, &ThemePop::jumpToRead_001);
}
void ThemePop::draw_themePop_read_002() {
    addBarItem(kRead, 0.8f * visW_, BarFrames::kSettings, true, &ThemePop::jumpToRead_002);
}

void ThemePop::drawDayItem() {
    // The flag is true at night, when the way to day is offered.
    if (SQLStaff::get_staff_backModel()) draw_themePop_day_001();
    else draw_themePop_day_002();
}

void ThemePop::draw_themePop_other() {
    removeChildByName(kOther);
    // Fills what the head, strip, bar and open panel leave free. With a height of 800, head 50,
    // strip 20, bar 60 and panel 200 it is 470 high from y = 260, ending at the head's lower edge,
    // 730. A panel taller than the free space gives a height of 0 instead of a negative one.
    float height = visH_ - headHeight_ - barHeight_ - statusHeight_ - P_;
    e2d::LayerColor* area = UiElements::layer(visW_, height > 0 ? height : 0, 0, barHeight_ + P_);
    if (!area) return;
    ButtonLook look{DefaultFrames::kWhite, DefaultFrames::kWhite, std::nullopt, std::nullopt, true};
    if (e2d::Menu* menu =
            ReaderElements::addFillingButton(area, look, [this](e2d::Ref* sender) { cancelToTempPop(sender); })) {
        // Both pictures invisible: the area only takes the tap.
        for (e2d::Node* item : menu->getChildren())
            for (e2d::Node* picture : item->getChildren()) picture->setOpacity(0);
    }
    addChild(area, 0, kOther);
}

void ThemePop::draw_themePop_event() { ScreenInput::installSwallowingTouch(this); }

// ---- Panels ----------------------------------------------------------------------------

void ThemePop::openPanel(e2d::Node* panel, float height) {
    // The old panel goes first, so one at most exists under this name, which the refresh methods
    // look up.
    removeChildByName(kPanel);
    if (panel) {
        panel->setAnchorPoint(e2d::Vec2(0, 0));
        panel->setPosition(0, barHeight_);
        addChild(panel, 0, kPanel);
    }
    // P_ must be set before the closing area is redrawn, since that takes its height and position
    // from it. Without a panel it is 0 and the area reaches down to the bar.
    P_ = panel ? height : 0;
    draw_themePop_other();
}

void ThemePop::closePanel() {
    removeChildByName(kPanel);
    P_ = 0;
    draw_themePop_other();
}

void ThemePop::jumpToFlip_001(e2d::Ref*) {
    // The panel may be null; openPanel then just removes the old one and counts no height.
    FlipPop* panel = FlipPop::create_flipPop_node();
    openPanel(panel, panel ? panel->get_flipPop_height() : 0);
    draw_themePop_flip_002();
    // Either of the other two may have been marked for the panel just replaced, so both return to
    // their opening form.
    draw_themePop_light_001();
    draw_themePop_read_001();
}

void ThemePop::jumpToLight_001(e2d::Ref*) {
    LightPop* panel = LightPop::create_lightPop_node();
    openPanel(panel, panel ? panel->get_lightPop_height() : 0);
    draw_themePop_light_002();
    draw_themePop_flip_001();
    draw_themePop_read_001();
}

void ThemePop::jumpToRead_001(e2d::Ref*) {
    ReadPop* panel = ReadPop::create_readPop_node();
    openPanel(panel, panel ? panel->get_readPop_height() : 0);
    draw_themePop_read_002();
    draw_themePop_flip_001();
    draw_themePop_light_001();
}

void ThemePop::jumpToFlip_002(e2d::Ref*) {
    // Only the flip item can be marked while its closing action is reachable, so the other items
    // need no redraw.
    closePanel();
    draw_themePop_flip_001();
}

void ThemePop::jumpToLight_002(e2d::Ref*) {
    closePanel();
    draw_themePop_light_001();
}

void ThemePop::jumpToRead_002(e2d::Ref*) {
    closePanel();
    draw_themePop_read_001();
}

void ThemePop::jumpToDay(e2d::Ref*) {
    // Any of the three panels may be open here, so the panel is closed and all three items are
    // reset.
    closePanel();
    draw_themePop_read_001();
    draw_themePop_light_001();
    draw_themePop_flip_001();
    // Drawn directly, not through drawDayItem, because the stored flag still says night until the
    // next line.
    draw_themePop_day_002();
    SQLStaff::update_staff_nightModel(false);
    // Comes after the flag is stored, so that a background read during the refresh belongs to the
    // new mode.
    if (BookChapter* chapter = BookChapter::create_bookchapter_static()) chapter->refreshOfBack();
}

void ThemePop::jumpToNight(e2d::Ref*) {
    closePanel();
    draw_themePop_read_001();
    draw_themePop_light_001();
    draw_themePop_flip_001();
    draw_themePop_day_001();
    SQLStaff::update_staff_nightModel(true);
    if (BookChapter* chapter = BookChapter::create_bookchapter_static()) chapter->refreshOfBack();
}

// ---- Leaving ---------------------------------------------------------------------------

void ThemePop::cancelToTempPop(e2d::Ref*) {
    if (BookChapter* chapter = BookChapter::create_bookchapter_static()) chapter->cancelToTempPop();
}

void ThemePop::jumpToCatalog(e2d::Ref*) {
    BookChapter* chapter = BookChapter::create_bookchapter_static();
    if (!chapter) return;
    // Closes the menu before leaving the page. After this call only the local chapter pointer is
    // used, no member of the menu.
    chapter->cancelOfTempPop();
    chapter->jumpToCatalog();
}

void ThemePop::jumpToBookSelf(e2d::Ref*) {
    BookChapter* chapter = BookChapter::create_bookchapter_static();
    if (!chapter) return;
    chapter->cancelOfTempPop();
    chapter->jumpToBookSelf();
}

// ---- Refreshes from the panels ---------------------------------------------------------

void ThemePop::refreshOfBack() {
    // The cast gives null when no panel is open or another kind is, and the panel's refresh is
    // then skipped.
    if (auto* panel = dynamic_cast<ReadPop*>(getChildByName(kPanel))) panel->refreshOfBack();
    // Reads the flag again, so the item follows a day or night change stored by the panel.
    drawDayItem();
    if (BookChapter* chapter = BookChapter::create_bookchapter_static()) chapter->refreshOfBack();
}

void ThemePop::refreshOfFlip() {
    // Only the panel is refreshed; unlike the other two refreshes this one does not touch the
    // page.
    if (auto* panel = dynamic_cast<FlipPop*>(getChildByName(kPanel))) panel->refreshOfFlip();
}

void ThemePop::refreshOfFormat() {
    // The panel is refreshed before the chapter, and the day item stays, since it depends only on
    // the night flag.
    if (auto* panel = dynamic_cast<ReadPop*>(getChildByName(kPanel))) panel->refreshOfFormat();
    if (BookChapter* chapter = BookChapter::create_bookchapter_static()) chapter->refreshOfFromat();
}
