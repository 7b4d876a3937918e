// The store's popular list.
#include "store/BookPopular.h"

#include "ui/CurrentInstance.h"
#include "ui/ScreenFactory.h"

// A fresh list starts at position 0 with returning false; the overload below passes the given row
// and true. Position 7, for example, reaches initList as (7, true).
e2d::Scene* BookPopular::create_bookPopular_scene() { return ScreenFactory::scene(init_bookPopular_scene(0, false)); }

e2d::Scene* BookPopular::create_bookPopular_scene(int position) {
    return ScreenFactory::scene(init_bookPopular_scene(position, true));
}

BookPopular* BookPopular::init_bookPopular_scene(int position, bool returning) {
    return ScreenFactory::create<BookPopular>([&](BookPopular* s) { return s->init_bookPopular(position, returning); });
}

BookPopular* BookPopular::create_bookPopular_static() { return CurrentInstance<BookPopular>::get(); }

BookPopular::~BookPopular() { CurrentInstance<BookPopular>::clear(this); }

bool BookPopular::init_bookPopular(int position, bool returning) {
    // When initList fails, the method returns before the registration, so a half-built list is not
    // set as the current instance.
    if (!initList(StoreListKind::Popular, "popular", position, returning)) return false;
    CurrentInstance<BookPopular>::set(this);
    return true;
}
