#include "MenuItem.h"

namespace e2d {

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The action may remove the menu (and this item) from the tree: keep it alive meanwhile.
    retain();
    Callback callback = callback_;
    callback(this);
    release();
}

}   // namespace e2d
