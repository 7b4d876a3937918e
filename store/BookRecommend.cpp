// The store's recommended list.
#include "store/BookRecommend.h"

#include "ui/CurrentInstance.h"
#include "ui/ScreenFactory.h"

// Without a position the list is built as (0, false); the overload with one passes it on with
// returning true, and that flag, not the number, tells a return to row 0 from a fresh start.
e2d::Scene* BookRecommend::create_bookRecommend_scene() {
    return ScreenFactory::scene(init_bookRecommend_scene(0, false));
}

e2d::Scene* BookRecommend::create_bookRecommend_scene(int position) {
    return ScreenFactory::scene(init_bookRecommend_scene(position, true));
}

BookRecommend* BookRecommend::init_bookRecommend_scene(int position, bool returning) {
    return ScreenFactory::create<BookRecommend>(
        [&](BookRecommend* s) { return s->init_bookRecommend(position, returning); });
}

BookRecommend* BookRecommend::create_bookRecommend_static() { return CurrentInstance<BookRecommend>::get(); }

BookRecommend::~BookRecommend() { CurrentInstance<BookRecommend>::clear(this); }

bool BookRecommend::init_bookRecommend(int position, bool returning) {
    // The order matters: this object becomes the current instance only after initList succeeded.
    if (!initList(StoreListKind::Recommend, "recommend", position, returning)) return false;
    CurrentInstance<BookRecommend>::set(this);
    return true;
}
