/*
 * Tracks one touch: setTouchInfo() begins it, and moveTo() shifts its last two positions.
 */
#include "Touch.h"

namespace e2d {

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

}   // namespace e2d
