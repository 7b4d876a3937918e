// ScreenTable: how a screen opens a screen of another folder. The screens that are reached
// across folders are named by Screen; the application registers a factory for each at start
// (ReaderApplication::registerScreens), so no screen folder (reader/, shelf/, store/) includes
// another. A screen nobody registered makes no scene (nullptr), which ScreenNavigation ignores.
//
//   ScreenNavigation::forward(ScreenTable::scene(Screen::Reading, bookID));
#pragma once
#include <functional>
#include <string>

namespace e2d {
class Scene;
}

enum class Screen {
    Shelf,       // the bookshelf (BookSelf)
    Reading,     // the reading scene of a book, at its saved place (BookChapter)
    Typefaces,   // the typeface screen (BookType)
    Recommend,   // the store's recommended list, fresh (BookRecommend)
    Search,      // the store's search, fresh (BookSearch)
};

class ScreenTable {
public:
    // Makes a fresh scene of the screen; bookID names the book of the reading scene and is
    // ignored by the others.
    using Factory = std::function<e2d::Scene*(const std::string& bookID)>;

    static void add(Screen screen, Factory factory);   // replaces an earlier factory
    static e2d::Scene* scene(Screen screen, const std::string& bookID = "");
};
