// BookPopular: the store's popular list (a StoreListScreen of kind Popular: cache key
// "popular", title "store_002.png", the navigation bar with its tab selected).
#pragma once
#include "engine2d/Scene.h"
#include "store/StoreListScreen.h"

class BookPopular : public StoreListScreen {
public:
    BookPopular() = default;
    ~BookPopular() override;

    static e2d::Scene* create_bookPopular_scene();               // fresh
    static e2d::Scene* create_bookPopular_scene(int position);   // returning to a row
    static BookPopular* init_bookPopular_scene(int position, bool returning);
    static BookPopular* create_bookPopular_static();

    bool init_bookPopular(int position, bool returning);
};
