// The choice of the shelf's import entry: a local file or the store.
#include "shelf/ImportPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/SpriteFrameCache.h"
#include "shelf/BookSelf.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"

ImportPop* ImportPop::create_importPop_node() {
    return ScreenFactory::create<ImportPop>([](ImportPop* pop) { return pop->init_importPop(); });
}

// From the bottom: cancel, store, local, each a button row with a line above it, then the head.
bool ImportPop::init_importPop() {
    if (!init()) return false;
    ConfirmDialog::addDim(this);
    m_ = ConfirmDialog::compute(e2d::SpriteFrameCache::getInstance());
    const float row = m_.buttonHeight + m_.s;
    struct Row {
        const char* picture;
        e2d::Color3B tint;
        void (ImportPop::*action)(e2d::Ref*);
    };
    const Row rows[] = {
        {DialogFrames::kCancel, BookProtocol::Book_Folivra_color_ef6b63(), &ImportPop::jumpToCancel},
        {DialogFrames::kImportStore, BookProtocol::Book_Folivra_color_595959(), &ImportPop::jumpToStore},
        {DialogFrames::kImportLocal, BookProtocol::Book_Folivra_color_595959(), &ImportPop::jumpToLocal},
    };
    float y = 0;
    for (const Row& r : rows) {
        ConfirmDialog::addButtonAt(this, m_.visW, m_.buttonHeight, 0, y, r.picture, r.tint,
                                   [this, action = r.action](e2d::Ref* sender) { (this->*action)(sender); });
        m_.addLineAt(this, y + m_.buttonHeight);
        y += row;
    }
    m_.addHeadAt(this, DialogFrames::kImportTitle, y);
    panelHeight_ = y + m_.headHeight;
    m_.addTouchArea(this, m_.visH - panelHeight_, panelHeight_, [this](e2d::Ref* sender) { jumpToCancel(sender); });
    ScreenInput::installSwallowingTouch(this);
    return true;
}

// The shelf removes this pop-up first: nothing of it is touched afterwards.
void ImportPop::jumpToLocal(e2d::Ref*) {
    if (BookSelf* shelf = BookSelf::create_bookSelf_static()) shelf->jumpToLocal();
}

void ImportPop::jumpToStore(e2d::Ref*) {
    BookSelf* shelf = BookSelf::create_bookSelf_static();
    if (!shelf) return;
    shelf->cancelToInstall();
    shelf->jumpToStore();
}

void ImportPop::jumpToCancel(e2d::Ref*) {
    if (BookSelf* shelf = BookSelf::create_bookSelf_static()) shelf->cancelToInstall();
}
