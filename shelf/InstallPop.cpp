// The bookshelf's bottom bar: five entries, or the delete bar of manage mode.
#include "shelf/InstallPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/Application.h"
#include "engine2d/Director.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Menu.h"
#include "engine2d/MenuItemSprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/AppProtocol.h"
#include "platform/ShareProtocol.h"
#include "platform/ShareTexts.h"
#include "shelf/BookSelf.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/UiElements.h"

// Both forms come from the same class; normal is read once during init, so a node keeps the form
// it was created with.
InstallPop* InstallPop::create_installPop_node(bool normal) {
    return ScreenFactory::create<InstallPop>([&](InstallPop* pop) { return pop->init_installPop(normal); });
}

// The measures come first because every later step reads visW_, barHeight_ or entryWidth_, and the
// background comes before the entries because addEntry hangs them on bar_. Either form gets the
// dark background.
bool InstallPop::init_installPop(bool normal) {
    if (!init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    draw_installPop_interval();
    draw_installPop_tiled();
    if (normal) {
        draw_installPop_apply();
        draw_installPop_manage();
        draw_installPop_import();
        draw_installPop_share();
        draw_installPop_about();
    } else {
        draw_installPop_manageOfDel();
    }
    return true;
}

void InstallPop::draw_installPop_interval() {
    visW_ = e2d::Director::getInstance()->getVisibleSize().width;
    // The measuring frame's width, not its height, carries the value, although it is used as a
    // height here.
    barHeight_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kBarHeight);
    // A fifth of the visible width per entry: at a width of 720 each entry is 144 wide, and the
    // five start at 0, 144, 288, 432 and 576.
    entryWidth_ = visW_ * 0.2f;
    setContentSize(e2d::Size(visW_, barHeight_));
}

void InstallPop::draw_installPop_tiled() {
    bar_ = UiElements::layer(visW_, barHeight_, 0, 0);
    // bar_ stays null when the layer can't be made; addEntry checks for that, so the bar is then
    // left without entries instead of crashing.
    if (!bar_) return;
    addChild(bar_);
    UiElements::addFillingSprite(bar_, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f());
}

// One entry: an invisible block button (darker while pressed) filling the entry, the icon
// centred above it.
void InstallPop::addEntry(int n, const char* icon, void (InstallPop::*action)(e2d::Ref*)) {
    if (!bar_) return;
    // n is the slot counted from the left, 0 to 4; slot 3 starts at three entry widths.
    e2d::LayerColor* entry = UiElements::layer(entryWidth_, barHeight_, float(n) * entryWidth_, 0);
    if (!entry) return;
    bar_->addChild(entry);
    e2d::Sprite* normal = UiElements::sprite(DefaultFrames::kWhite);
    e2d::Sprite* pressed = UiElements::sprite(DefaultFrames::kWhite);
    // A button needs both states. If either sprite is missing the entry still gets its icon, but
    // no menu, so it doesn't react to touches.
    if (normal && pressed) {
        UiElements::fill(normal, entry->getContentSize());
        UiElements::fill(pressed, entry->getContentSize());
        normal->setColor(BookProtocol::Book_Folivra_color_28231f());
        // Opacity 0 lets the bar's own background show through at rest; the pressed sprite keeps
        // its opacity, so the darker block appears only while the entry is held.
        normal->setOpacity(0);
        pressed->setColor(BookProtocol::Book_Folivra_color_221d19());
        auto* item =
            e2d::MenuItemSprite::create(normal, pressed, [this, action](e2d::Ref* sender) { (this->*action)(sender); });
        // Menu::create takes a list of items that ends with nullptr, so the terminator has to
        // stay.
        if (e2d::Menu* menu = item ? e2d::Menu::create(item, nullptr) : nullptr) entry->addChild(menu);
    }
    // Added after the menu so that the icon is drawn over the pressed block rather than hidden by
    // it.
    UiElements::addCentredSprite(entry, icon);
}

void InstallPop::draw_installPop_apply() { addEntry(0, BarFrames::kPromotion, &InstallPop::jumpToApply); }
void InstallPop::draw_installPop_manage() { addEntry(1, BarFrames::kManage, &InstallPop::jumpToManage); }
void InstallPop::draw_installPop_import() { addEntry(2, BarFrames::kImport, &InstallPop::jumpToImport); }
void InstallPop::draw_installPop_share() { addEntry(3, BarFrames::kShare, &InstallPop::jumpToShare); }
void InstallPop::draw_installPop_about() { addEntry(4, BarFrames::kAbout, &InstallPop::jumpToAbout); }

// Doesn't use bar_ or addEntry: the delete form builds a layer of its own over the full width,
// with a background of the same colour. If one of the two button pictures is missing, the layer
// remains as a plain bar without a button.
void InstallPop::draw_installPop_manageOfDel() {
    e2d::LayerColor* layer = UiElements::layer(visW_, barHeight_, 0, 0);
    if (!layer) return;
    // Order 9 puts the layer above the background bar, which was added with the default order.
    addChild(layer, 9);
    UiElements::addFillingSprite(layer, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f());
    e2d::Sprite* normal = UiElements::sprite(ShelfFrames::kDelete);
    e2d::Sprite* pressed = UiElements::sprite(ShelfFrames::kDeletePressed);
    if (!normal || !pressed) return;
    auto* item = e2d::MenuItemSprite::create(normal, pressed, [this](e2d::Ref* sender) { jumpToManageOfDel(sender); });
    if (e2d::Menu* menu = item ? e2d::Menu::create(item, nullptr) : nullptr) layer->addChild(menu);
}

std::string InstallPop::promotionAddress() { return ShareTexts::link(); }

// The page opens in the desktop's browser; when none opens, a toast says so.
void InstallPop::jumpToApply(e2d::Ref*) {
    // Captures nothing and is copied into the callback below, so it can still run after
    // jumpToApply has returned.
    auto noBrowser = [] {
        std::string message;
        // The text is written into message, which is passed as an out parameter.
        AppProtocol::TypeFace_languageOfMSG(112, message);
        ShareProtocol::toast(message);
    };
    e2d::Application* app = e2d::Application::getInstance();
    // Failure can show up in two places: openURL answers false at once, or its callback later
    // reports that nothing opened. A missing application object counts as the first case.
    if (!app || !app->openURL(promotionAddress(), [noBrowser](bool opened) {
            if (!opened) noBrowser();
        }))
        noBrowser();
}

void InstallPop::jumpToManage(e2d::Ref*) {
    if (BookSelf* shelf = BookSelf::create_bookSelf_static()) shelf->jumpToManage();
}

// The shelf's jumpToInstall is the import entry's target, not its jumpToLocal or jumpToStore;
// those two are called from ImportPop once the user has chosen. Without a shelf the touch does
// nothing, as with the other entries.
void InstallPop::jumpToImport(e2d::Ref*) {
    if (BookSelf* shelf = BookSelf::create_bookSelf_static()) shelf->jumpToInstall();
}

void InstallPop::jumpToShare(e2d::Ref*) {
    if (BookSelf* shelf = BookSelf::create_bookSelf_static()) shelf->jumpToShare();
}

void InstallPop::jumpToAbout(e2d::Ref*) {
    if (BookSelf* shelf = BookSelf::create_bookSelf_static()) shelf->jumpToAbout();
}

// Nothing is deleted here. The shelf takes over, and the marked books go only when
// ManagePop::jumpToCertain runs.
void InstallPop::jumpToManageOfDel(e2d::Ref*) {
    if (BookSelf* shelf = BookSelf::create_bookSelf_static()) shelf->jumpToManageOfDel();
}
