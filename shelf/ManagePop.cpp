// The delete confirmation of the bookshelf's manage mode.
#include "shelf/ManagePop.h"

#include <string>
#include <vector>

#include "shelf/BookSelf.h"
#include "storage/SQLBook.h"
#include "storage/SQLProtocol.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"

ManagePop* ManagePop::create_managePop_node() {
    return ScreenFactory::create<ManagePop>([](ManagePop* pop) { return pop->init_managePop(); });
}

bool ManagePop::init_managePop() {
    return init_confirmPop(
        {DialogFrames::kDeleteTitle, DialogFrames::kDeleteMessage, DialogFrames::kConfirm, DialogFrames::kCancel},
        true);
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
