// BookSearch: the store's search (a StoreListScreen of kind Search: cache key "search", title
// "store_014.png", the navigation bar with its tab selected, and below the head bar the search
// bar). A fresh screen forgets the previous results and keyword and starts with an empty box
// and content area; returning from a book's detail shows the earlier keyword and results. A
// search is sent for a non-empty keyword that differs from the stored one and from the one on
// its way (15 records); its answer stores the keyword it was sent for and replaces the
// results. An answer for a search that was overtaken by a newer one, or for a screen that was
// left, is dropped. Ctrl+F on any screen opens it (openFromShortcut).
#pragma once
#include <string>

#include "engine2d/EditBox.h"
#include "engine2d/Scene.h"
#include "store/StoreListScreen.h"

class BookSearch : public StoreListScreen, public e2d::EditBoxDelegate {
public:
    BookSearch() = default;
    ~BookSearch() override;

    static e2d::Scene* create_bookSearch_scene();               // fresh
    static e2d::Scene* create_bookSearch_scene(int position);   // returning to a row
    static BookSearch* init_bookSearch_scene(int position, bool returning);
    static BookSearch* create_bookSearch_static();

    bool init_bookSearch(int position, bool returning);
    void draw_booksearch_editBox();
    void draw_booksearch_http(const std::string& fenlei, const std::string& keyword, int count);
    void jumpToSearch();   // the search button
    // The desktop's Ctrl+F from any screen: a fresh search screen slides in; on the search
    // screen itself the box takes the typing instead.
    static void openFromShortcut();

    void editBoxReturn(e2d::EditBox* box) override;

    e2d::EditBox* editBox() const { return editBox_; }

protected:
    void drawHead() override;   // the title, then the search bar below the head bar
    void onEntry() override;    // the input box; the cached results when returning
    std::string popListKey() const override;
    void beforeAnswerCounted() override;

private:
    // Sends the search for `text` unless it is empty or the stored keyword; false when not sent.
    bool search(const std::string& text);
    void draw_booksearch_bar();

    float searchBarHeight_ = 0, searchBarY_ = 0;
    e2d::LayerColor* inputArea_ = nullptr;   // owned by the tree
    e2d::EditBox* editBox_ = nullptr;        // owned by the tree
    std::string sentKeyword_;                // the search on its way, "" when none
};
