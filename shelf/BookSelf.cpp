// The bookshelf scene: construction, manage mode, dialogs and the ways out of the shelf.
#include "shelf/BookSelf.h"

#include "engine/BookProtocol.h"
#include "engine2d/Director.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/AppProtocol.h"
#include "platform/ShareProtocol.h"
#include "shelf/BookAbout.h"
#include "shelf/BookFiles.h"
#include "shelf/BookPop.h"
#include "shelf/ImportPop.h"
#include "shelf/InstallPop.h"
#include "shelf/ManagePop.h"
#include "shelf/QuitPop.h"
#include "storage/SQLBook.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLRecord.h"
#include "ui/CurrentInstance.h"
#include "ui/Frames.h"
#include "ui/PopupHost.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"
#include "ui/ScreenTable.h"
#include "ui/UiElements.h"

namespace {

// Node names double as handles: a container is swapped by removing the child with its name and
// adding a new one. The check box is a child of the head bar layer; the other named nodes are
// children of the shelf itself, so each must be removed from the right parent.
constexpr const char* kList = "BookSelf@BookSelf";
constexpr const char* kBar = "BookSelf@InstallPop";
constexpr const char* kWifi = "BookSelf@WIFI";
constexpr const char* kCheck = "BookSelf@Check";
constexpr const char* kManagePop = "BookSelf@ManagePop";
constexpr const char* kQuitPop = "BookSelf@QuitPop";
constexpr const char* kImportPop = "BookSelf@ImportPop";

// Returns null when the layer cannot be made. With a null parent the layer is still returned, but
// attached to nothing, so a non-null result does not prove that it is on screen.
e2d::LayerColor* addLayer(e2d::Node* parent, float w, float h, float x, float y) {
    e2d::LayerColor* layer = UiElements::layer(w, h, x, y);
    if (layer && parent) parent->addChild(layer);
    return layer;
}

}   // namespace

// ---- Recipe ------------------------------------------------------------------------------

e2d::Scene* BookSelf::create_bookSelf_scene() { return ScreenFactory::scene(init_bookSelf_scene()); }

BookSelf* BookSelf::init_bookSelf_scene() {
    return ScreenFactory::create<BookSelf>([](BookSelf* shelf) { return shelf->init_bookSelf(); });
}

BookSelf* BookSelf::create_bookSelf_static() { return CurrentInstance<BookSelf>::get(); }

// A newer shelf may already have registered itself when this one is destroyed, so the destructor
// passes its own pointer to say which instance is going.
BookSelf::~BookSelf() { CurrentInstance<BookSelf>::clear(this); }

// Builds everything but the book list, which waits for onEnterTransitionDidFinish(). The order
// matters: the cache is needed by the metrics, the metrics by every later step, and the head bar
// layer by its picture and buttons. The instance is registered before drawing, so pop-up nodes
// built on the way can already find their shelf.
bool BookSelf::init_bookSelf() {
    if (!Layer::init()) return false;
    CurrentInstance<BookSelf>::set(this);
    manage_ = manageDialog_ = quitDialog_ = importChoice_ = false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    draw_bookself_scene();
    draw_bookself_interval();
    draw_bookself_statusBar();
    draw_bookself_title();
    draw_bookself_head();
    draw_bookself_menu();
    draw_bookself_name();
    draw_bookself_search();
    draw_bookself_store();
    draw_bookself_Wifi();
    draw_bookself_bookmenu();
    return true;
}

// ---- Construction ------------------------------------------------------------------------

void BookSelf::draw_bookself_scene() { ScreenLayout::addBackground(this); }

// Derives the layout from sprite frame widths and the standard metrics. With a visible width of
// 1080, buttons of 120 and a title of 400, the title starts at 120, search at 840 and store at
// 960.
void BookSelf::draw_bookself_interval() {
    auto width = [this](const char* frame) { return AppProtocol::SpriteFrame_getContentSize_Width(cache_, frame); };
    m_ = ScreenMetrics::compute(cache_, true);
    buttonWidth_ = width(DefaultFrames::kButtonWidth);
    nameWidth_ = width(DefaultFrames::kWideTitleWidth);
    nameX_ = buttonWidth_;
    // The manage title is centred on the screen, unlike the normal title, which follows the menu
    // button: (1080 - 400) * 0.5 puts it at 340.
    manageTitleX_ = (m_.visW - nameWidth_) * 0.5f;
    storeX_ = m_.visW - buttonWidth_;
    searchX_ = storeX_ - buttonWidth_;
    barHeight_ = m_.bottomBarHeight;
    // The list fills the space between the bottom bar and the head bar. A head bar at y 1700 over
    // a bottom bar of 150 leaves a height of 1550, starting at y 150.
    shelfHeight_ = m_.headY - barHeight_;
    shelfY_ = barHeight_;
    checkWidth_ = width(DefaultFrames::kCheckWidth);
    cancelX_ = m_.visW - checkWidth_;
}

void BookSelf::draw_bookself_statusBar() { ScreenLayout::addStatusStrip(this, m_); }

// Keeps the layer in head_, because both the normal and the manage buttons are its children and
// are replaced there on a change of mode.
void BookSelf::draw_bookself_title() { head_ = addLayer(this, m_.visW, m_.headHeight, 0, m_.headY); }

void BookSelf::draw_bookself_head() { ScreenLayout::addHeadPicture(head_); }

void BookSelf::draw_bookself_menu() {
    e2d::LayerColor* layer = addLayer(head_, buttonWidth_, m_.headHeight, 0, 0);
    UiElements::addButton(
        layer, ShelfFrames::kMenu, [this](e2d::Ref* s) { jumpToInstall(s); },
        BookProtocol::Book_Folivra_color_c1c1c1());
}

// The title is a button too, and opens the same import choice as the menu button to its left.
void BookSelf::draw_bookself_name() {
    e2d::LayerColor* layer = addLayer(head_, nameWidth_, m_.headHeight, nameX_, 0);
    UiElements::addButton(
        layer, ShelfFrames::kTitle, [this](e2d::Ref* s) { jumpToInstall(s); },
        BookProtocol::Book_Folivra_color_c1c1c1());
}

void BookSelf::draw_bookself_search() {
    e2d::LayerColor* layer = addLayer(head_, buttonWidth_, m_.headHeight, searchX_, 0);
    UiElements::addButton(
        layer, ShelfFrames::kSearch, [this](e2d::Ref* s) { jumpToSearch(s); },
        BookProtocol::Book_Folivra_color_c1c1c1());
}

void BookSelf::draw_bookself_store() {
    e2d::LayerColor* layer = addLayer(head_, buttonWidth_, m_.headHeight, storeX_, 0);
    UiElements::addButton(
        layer, ShelfFrames::kStore, [this](e2d::Ref* s) { jumpToStore(s); }, BookProtocol::Book_Folivra_color_c1c1c1());
}

// The placeholder covers exactly the rectangle that the list takes later. Its name is what lets
// onEnterTransitionDidFinish() remove it.
void BookSelf::draw_bookself_Wifi() {
    e2d::LayerColor* layer = addLayer(this, m_.visW, shelfHeight_, 0, shelfY_);
    if (!layer) return;
    layer->setName(kWifi);
    UiElements::addCentredSprite(layer, DefaultFrames::kLoading);
}

// Adds the bottom bar inside a named container. The normal bar uses the default layer colour; the
// manage bar lies on black with an alpha of 100 out of 255.
void BookSelf::addBar(bool normal) {
    e2d::LayerColor* layer = normal ? UiElements::layer(m_.visW, barHeight_, 0, 0)
                                    : UiElements::layer(e2d::Color4B(0, 0, 0, 100), m_.visW, barHeight_, 0, 0);
    if (!layer) return;
    layer->setName(kBar);
    addChild(layer);
    // If the bar cannot be created, the empty container stays under its name, so the next change
    // of mode still finds and replaces it.
    if (InstallPop* bar = InstallPop::create_installPop_node(normal)) {
        bar->setAnchorPoint(e2d::Vec2(0, 0));
        bar->setPosition(0, 0);
        layer->addChild(bar);
    }
}

void BookSelf::draw_bookself_bookmenu() { addBar(true); }

// Wraps a new BookPop in a named container. The list is never updated in place here: a change of
// mode, or marking or unmarking everything, removes the container and calls this again. A failed
// BookPop leaves an empty container.
void BookSelf::addShelfList(bool manage) {
    e2d::LayerColor* layer = addLayer(this, m_.visW, shelfHeight_, 0, shelfY_);
    if (!layer) return;
    layer->setName(kList);
    if (BookPop* list = BookPop::create_bookPop_node(m_.visW, shelfHeight_, manage)) {
        list->setAnchorPoint(e2d::Vec2(0, 0));
        list->setPosition(0, 0);
        layer->addChild(list);
    }
}

void BookSelf::draw_bookself_bookself() { addShelfList(false); }

// Second half of the construction. The placeholder goes before the list takes its place, and the
// key and touch listeners come last, so Back cannot reach the shelf's handler while the screen is
// still sliding in.
void BookSelf::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    removeChildByName(kWifi, true);
    draw_bookself_bookself();
    AppProtocol::release_startPage();
    BookSelf_onKey_event();
    draw_bookself_event();
}

void BookSelf::draw_bookself_event() { ScreenInput::installSwallowingTouch(this); }

void BookSelf::BookSelf_onKey_event() {
    ScreenInput::installKeyReleased(
        this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event* event) { onKeyReleased(code, event); });
}

// Lets Back undo one level at a time. With the delete dialog open, the first press closes the
// dialog, the second leaves manage mode and the third opens the quit dialog. Once the quit dialog
// is open this handler ignores Back.
void BookSelf::onKeyReleased(e2d::EventKeyboard::KeyCode code, e2d::Event*) {
    if (!ScreenInput::isBack(code) || quitDialog_) return;
    // The import choice is tested before the modes, because it lies on top of the shelf and has to
    // close first.
    if (importChoice_) {
        cancelToInstall();
        return;
    }
    if (manage_) {
        if (manageDialog_) {
            cancelToManageOfDel();
        } else {
            jumpToManageOfDelOK();
        }
        return;
    }
    if (!manageDialog_) jumpToQuit();
}

// ---- Manage mode -------------------------------------------------------------------------

void BookSelf::draw_bookself_check_01() {
    // Takes the left edge of the head bar, where the menu button stands in normal mode. The layer
    // is named so that it can be swapped for the other check state without rebuilding the rest of
    // the bar.
    e2d::LayerColor* layer = addLayer(head_, checkWidth_, m_.headHeight, 0, 0);
    if (!layer) return;
    layer->setName(kCheck);
    UiElements::addButton(layer, ShelfFrames::kSelectAll, [this](e2d::Ref* s) { jumpToClick(s); });
}

void BookSelf::draw_bookself_check_02() {
    // Same place and same name as the unticked box. Only one of the two may exist at a time, so
    // callers remove the old one first.
    e2d::LayerColor* layer = addLayer(head_, checkWidth_, m_.headHeight, 0, 0);
    if (!layer) return;
    layer->setName(kCheck);
    UiElements::addButton(layer, ShelfFrames::kAllSelected, [this](e2d::Ref* s) { jumpToComplete(s); });
}

void BookSelf::draw_bookself_cancel() {
    // Needs no name: it stays for the whole of manage mode and goes when the head bar is emptied.
    e2d::LayerColor* layer = addLayer(head_, checkWidth_, m_.headHeight, cancelX_, 0);
    UiElements::addButton(layer, ShelfFrames::kCancel, [this](e2d::Ref* s) { jumpToCancel(s); });
}

void BookSelf::draw_bookself_bookname() {
    e2d::LayerColor* layer = addLayer(head_, nameWidth_, m_.headHeight, manageTitleX_, 0);
    UiElements::addCentredSprite(layer, ShelfFrames::kManageTitle);
}

void BookSelf::draw_bookself_bookmanage() { addShelfList(true); }

void BookSelf::draw_bookself_delete() { addBar(false); }

// ---- Actions -----------------------------------------------------------------------------

void BookSelf::jumpToRead(const std::string& bookID) {
    // The reading time is stored before the reading scene is created, so that scene starts from an
    // updated record.
    SQLRecord::update_record_read(bookID, SQLProtocol::getCurrentTime());
    ScreenNavigation::forward(ScreenTable::scene(Screen::Reading, bookID));
}

void BookSelf::jumpToStore(e2d::Ref*) { ScreenNavigation::forward(ScreenTable::scene(Screen::Recommend)); }

void BookSelf::jumpToSearch(e2d::Ref*) { ScreenNavigation::forward(ScreenTable::scene(Screen::Search)); }

void BookSelf::jumpToAbout(e2d::Ref*) { ScreenNavigation::forward(BookAbout::create_bookAbout_scene()); }

void BookSelf::jumpToShare(e2d::Ref*) { ShareProtocol::show_shareMenu(AppProtocol::get_random_platType(1, 4)); }

// Enters manage mode by replacing the head buttons, the list and the bottom bar. The background,
// the status strip and the head bar layer itself stay.
void BookSelf::jumpToManage(e2d::Ref*) {
    // Clearing comes before the new list is built, so marks left from an earlier session cannot
    // show up as a selection.
    SQLBook::update_book_bookdelete(false);
    if (head_) head_->removeAllChildren();
    // Emptying the head bar also removed its picture. It is added again first so that the buttons
    // are drawn over it.
    draw_bookself_head();
    draw_bookself_check_01();
    draw_bookself_cancel();
    draw_bookself_bookname();
    // The old container goes before the new one is added, so the name stands for one node at a
    // time.
    removeChildByName(kList, true);
    draw_bookself_bookmanage();
    removeChildByName(kBar, true);
    draw_bookself_delete();
    manage_ = true;
}

// Writes the marks to the database first and then rebuilds the list, whose check marks reflect the
// stored state. The box is swapped for the ticked one, so the next touch on it calls
// jumpToComplete().
void BookSelf::jumpToClick(e2d::Ref*) {
    SQLBook::update_book_bookdelete(true);
    removeChildByName(kList, true);
    if (head_) head_->removeChildByName(kCheck, true);
    draw_bookself_check_02();
    draw_bookself_bookmanage();
}

// Mirror of jumpToClick(): clears all marks, restores the unticked box and rebuilds the manage
// list. Manage mode itself stays on.
void BookSelf::jumpToComplete(e2d::Ref*) {
    SQLBook::update_book_bookdelete(false);
    removeChildByName(kList, true);
    if (head_) head_->removeChildByName(kCheck, true);
    draw_bookself_check_01();
    draw_bookself_bookmanage();
}

void BookSelf::jumpToCancel(e2d::Ref*) { jumpToManageOfDelOK(); }

// Does nothing while the dialog is already open or when no book is marked, so the dialog always
// has something to act on.
void BookSelf::jumpToManageOfDel(e2d::Ref*) {
    if (manageDialog_ || !SQLBook::check_bookdelete_del()) return;
    // manageDialog_ is handed over together with the pop-up as its open state; the Back handler
    // and the guard above both read it.
    PopupHost::open(this, ManagePop::create_managePop_node(), kManagePop, manageDialog_);
}

void BookSelf::cancelToManageOfDel() { PopupHost::close(this, kManagePop, manageDialog_); }

// Shared way out of manage mode, for the cancel button and the Back key as well. It deletes no
// book itself: it clears the marks and rebuilds the normal shelf. A deletion must therefore be
// done before this call, since afterwards nothing tells which books were chosen.
void BookSelf::jumpToManageOfDelOK() {
    SQLBook::update_book_bookdelete(false);
    if (head_) head_->removeAllChildren();
    // The picture goes in first again, under the four normal buttons.
    draw_bookself_head();
    draw_bookself_menu();
    draw_bookself_name();
    draw_bookself_search();
    draw_bookself_store();
    removeChildByName(kList, true);
    draw_bookself_bookself();
    removeChildByName(kBar, true);
    draw_bookself_bookmenu();
    manage_ = false;
}

void BookSelf::jumpToQuit() {
    if (quitDialog_) return;
    PopupHost::open(this, QuitPop::create_quitPop_node(), kQuitPop, quitDialog_);
}

void BookSelf::cancelToQuit() { PopupHost::close(this, kQuitPop, quitDialog_); }

// There is no audio engine to shut down on this platform. The frames go with the sheets; the
// sprites still on screen keep their own frames until the last frame is drawn.
void BookSelf::cancelToInstance() {
    // The sheets are unloaded first, then the remaining frames are dropped from the cache, and
    // only then is the director told to end.
    remove_Game_Resources();
    e2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    e2d::Director::getInstance()->end();
}

void BookSelf::remove_Game_Resources() {
    for (const auto& sheet : AppProtocol::SpriteFrame_families())
        AppProtocol::SpriteFrame_removeSprite(sheet[0], sheet[1], sheet[2]);
}

// Ignored while the choice is open, which prevents a second copy, and in manage mode, where Back
// would otherwise have two states to undo.
void BookSelf::jumpToInstall(e2d::Ref*) {
    if (importChoice_ || manage_) return;
    PopupHost::open(this, ImportPop::create_importPop_node(), kImportPop, importChoice_);
}

void BookSelf::cancelToInstall() { PopupHost::close(this, kImportPop, importChoice_); }

// Closes the choice before leaving, so the pop-up and its flag are not left set on the shelf.
void BookSelf::jumpToLocal() {
    cancelToInstall();
    ScreenNavigation::forward(BookFiles::create_bookFiles_scene());
}
