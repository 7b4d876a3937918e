// BookRecommend: the store's recommended list (a StoreListScreen of kind Recommend: cache key
// "recommend", title "store_001.png", the navigation bar with its tab selected). Fresh from
// the navigation bar it runs the daily refresh; returning from a book's detail it draws the
// cached list at the touched row.
#pragma once
#include "engine2d/Scene.h"
#include "store/StoreListScreen.h"

class BookRecommend : public StoreListScreen {
public:
    BookRecommend() = default;
    ~BookRecommend() override;

    static e2d::Scene* create_bookRecommend_scene();               // fresh
    static e2d::Scene* create_bookRecommend_scene(int position);   // returning to a row
    static BookRecommend* init_bookRecommend_scene(int position, bool returning);
    static BookRecommend* create_bookRecommend_static();

    bool init_bookRecommend(int position, bool returning);
};
