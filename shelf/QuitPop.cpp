// The quit confirmation of the bookshelf.
#include "shelf/QuitPop.h"

#include "shelf/BookSelf.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"

QuitPop* QuitPop::create_quitPop_node() {
    return ScreenFactory::create<QuitPop>([](QuitPop* pop) { return pop->init_quitPop(); });
}

bool QuitPop::init_quitPop() {
    return init_confirmPop(
        {DialogFrames::kQuitTitle, DialogFrames::kQuitMessage, DialogFrames::kConfirm, DialogFrames::kCancel});
}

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
