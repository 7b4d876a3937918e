// The book list of one store category.
#include "store/BookClassified.h"

#include "storage/SQLCategory.h"
#include "store/BookCategory.h"
#include "ui/CurrentInstance.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"

e2d::Scene* BookClassified::create_bookClassified_scene(const std::string& categoryID, int categoryPosition) {
    // A first visit starts at position 0 with returning false; the overload with a position passes
    // true, for coming back from a book's detail screen.
    return ScreenFactory::scene(init_bookClassified_scene(categoryID, categoryPosition, 0, false));
}

e2d::Scene* BookClassified::create_bookClassified_scene(const std::string& categoryID, int categoryPosition,
                                                        int position) {
    return ScreenFactory::scene(init_bookClassified_scene(categoryID, categoryPosition, position, true));
}

BookClassified* BookClassified::init_bookClassified_scene(const std::string& categoryID, int categoryPosition,
                                                          int position, bool returning) {
    return ScreenFactory::create<BookClassified>(
        [&](BookClassified* s) { return s->init_bookClassified(categoryID, categoryPosition, position, returning); });
}

BookClassified* BookClassified::create_bookClassified_static() { return CurrentInstance<BookClassified>::get(); }

BookClassified::~BookClassified() { CurrentInstance<BookClassified>::clear(this); }

bool BookClassified::init_bookClassified(const std::string& categoryID, int categoryPosition, int position,
                                         bool returning) {
    // Set before initList, so that categoryPosition() already gives the right row to whatever asks
    // for it while the list is being set up.
    categoryPosition_ = categoryPosition;
    if (!initList(StoreListKind::Category, categoryID, position, returning)) return false;
    // Reached only when the list was set up, so a failed initList does not register this screen
    // here as the current one.
    CurrentInstance<BookClassified>::set(this);
    return true;
}

void BookClassified::drawHead() {
    ScreenLayout::addReturnButton(head_, m_, [this](e2d::Ref*) { jumpToBookCategory(); });
    std::string title;
    // key_ holds the categoryID. The title stays an empty string unless the lookup fills it in.
    SQLCategory::get_category_search(key_, title);
    ScreenLayout::addTitleButton(head_, m_, title, [this](e2d::Ref*) { jumpToBookCategory(); });
}

void BookClassified::jumpToBookCategory() {
    // A new category screen is built on the way back, so the row kept in categoryPosition_ is what
    // restores its scroll position.
    ScreenNavigation::back(BookCategory::create_bookCategory_scene(categoryPosition_));
}
