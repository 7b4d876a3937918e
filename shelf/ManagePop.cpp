// The delete confirmation of the bookshelf's manage mode.
#include "shelf/ManagePop.h"

#include <new>
#include <string>
#include <vector>

#include "engine2d/Menu.h"
#include "engine2d/MenuItemSprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "shelf/BookSelf.h"
#include "storage/SQLBook.h"
#include "storage/SQLProtocol.h"
#include "ui/ScreenInput.h"
#include "ui/UiElements.h"

ManagePop* ManagePop::create_managePop_node() {
    auto* pop = new (std::nothrow) ManagePop();
    if (pop && pop->init_managePop()) {
        pop->autorelease();
        return pop;
    }
    delete pop;
    return nullptr;
}

bool ManagePop::init_managePop() {
    if (!init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    draw_managePop_layer();
    draw_managePop_interval();
    draw_managePop_head();
    draw_managePop_tiled();
    draw_managePop_Hline_001();
    draw_managePop_Hline_002();
    draw_managePop_certain();
    draw_managePop_Vline();
    draw_managePop_cancel();
    draw_managePop_other();
    managePop_touch_event();
    return true;
}

void ManagePop::draw_managePop_layer() { ConfirmDialog::addDim(this); }
void ManagePop::draw_managePop_interval() { m_ = ConfirmDialog::compute(cache_); }
void ManagePop::draw_managePop_head() { m_.addHead(this, "quit_005.png"); }
void ManagePop::draw_managePop_tiled() { m_.addBody(this, "quit_006.png"); }
void ManagePop::draw_managePop_Hline_001() { m_.addLowerLine(this); }
void ManagePop::draw_managePop_Hline_002() { m_.addUpperLine(this); }
void ManagePop::draw_managePop_certain() {
    m_.addConfirm(this, "quit_001.png", [this](e2d::Ref* sender) { jumpToCertain(sender); });
}
void ManagePop::draw_managePop_Vline() { m_.addSeparator(this); }
void ManagePop::draw_managePop_cancel() {
    m_.addCancel(this, "quit_002.png", [this](e2d::Ref* sender) { jumpToCancel(sender); });
}
void ManagePop::managePop_touch_event() { ScreenInput::installSwallowingTouch(this); }

// An invisible button over everything above the dialog: a touch there cancels.
void ManagePop::draw_managePop_other() {
    e2d::LayerColor* layer = UiElements::layer(m_.visW, m_.visH - m_.dialogHeight, 0, m_.dialogHeight);
    if (!layer) return;
    addChild(layer);
    e2d::Sprite* picture = UiElements::sprite("default_001.png");
    if (!picture) return;
    UiElements::fill(picture, layer->getContentSize());
    picture->setOpacity(0);
    e2d::MenuItemSprite* item =
        e2d::MenuItemSprite::create(picture, nullptr, [this](e2d::Ref* sender) { jumpToCancel(sender); });
    if (e2d::Menu* menu = item ? e2d::Menu::create(item, nullptr) : nullptr) layer->addChild(menu);
}

int ManagePop::deleteMarkedBooks() {
    std::vector<std::string> marked;
    SQLBook::get_book_delete_model(marked);
    int removed = 0;
    for (const std::string& bookID : marked) {
        // A book whose rows stay keeps its files, so the shelf and the disk agree.
        if (!SQLBook::del_book_bookself(bookID)) continue;
        SQLProtocol::FileUtils_RemoveOfDirectory(bookID);
        ++removed;
    }
    return removed;
}

// The shelf removes this dialog in cancelToManageOfDel: nothing of it is touched afterwards.
void ManagePop::jumpToCertain(e2d::Ref*) {
    deleteMarkedBooks();
    BookSelf* shelf = BookSelf::create_bookSelf_static();
    if (!shelf) return;
    shelf->cancelToManageOfDel();
    shelf->jumpToManageOfDelOK();
}

void ManagePop::jumpToCancel(e2d::Ref*) {
    if (BookSelf* shelf = BookSelf::create_bookSelf_static()) shelf->cancelToManageOfDel();
}
