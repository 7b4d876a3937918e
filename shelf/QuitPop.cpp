// The quit confirmation of the bookshelf.
#include "shelf/QuitPop.h"

#include <new>

#include "engine2d/SpriteFrameCache.h"
#include "shelf/BookSelf.h"
#include "ui/ScreenInput.h"

QuitPop* QuitPop::create_quitPop_node() {
    auto* pop = new (std::nothrow) QuitPop();
    if (pop && pop->init_quitPop()) {
        pop->autorelease();
        return pop;
    }
    delete pop;
    return nullptr;
}

bool QuitPop::init_quitPop() {
    if (!init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    draw_quitPop_layer();
    draw_quitPop_interval();
    draw_quitPop_head();
    draw_quitPop_tiled();
    draw_quitPop_Hline_001();
    draw_quitPop_Hline_002();
    draw_quitPop_certain();
    draw_quitPop_Vline();
    draw_quitPop_cancel();
    quitPop_touch_event();
    return true;
}

void QuitPop::draw_quitPop_layer() { ConfirmDialog::addDim(this); }
void QuitPop::draw_quitPop_interval() { m_ = ConfirmDialog::compute(cache_); }
void QuitPop::draw_quitPop_head() { m_.addHead(this, "quit_007.png"); }
void QuitPop::draw_quitPop_tiled() { m_.addBody(this, "quit_008.png"); }
void QuitPop::draw_quitPop_Hline_001() { m_.addLowerLine(this); }
void QuitPop::draw_quitPop_Hline_002() { m_.addUpperLine(this); }
void QuitPop::draw_quitPop_certain() {
    m_.addConfirm(this, "quit_001.png", [this](e2d::Ref* sender) { jumpToCertain(sender); });
}
void QuitPop::draw_quitPop_Vline() { m_.addSeparator(this); }
void QuitPop::draw_quitPop_cancel() {
    m_.addCancel(this, "quit_002.png", [this](e2d::Ref* sender) { jumpToCancel(sender); });
}
void QuitPop::quitPop_touch_event() { ScreenInput::installSwallowingTouch(this); }

// The shelf removes this dialog in cancelToQuit: nothing of it is touched afterwards.
void QuitPop::jumpToCertain(e2d::Ref*) {
    BookSelf* shelf = BookSelf::create_bookSelf_static();
    if (!shelf) return;
    shelf->cancelToQuit();
    shelf->cancelToInstance();
}

void QuitPop::jumpToCancel(e2d::Ref*) {
    if (BookSelf* shelf = BookSelf::create_bookSelf_static()) shelf->cancelToQuit();
}
