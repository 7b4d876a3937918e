// One finger (or the mouse) on the screen, in world coordinates (design units, origin
// bottom left).
#pragma once
#include "engine2d/Types.h"

namespace e2d {

class Touch {
public:
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void setTouchInfo(int id, const Vec2& location);   // a new touch: start = previous = location
    void moveTo(const Vec2& location);                 // previous = old location

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

}   // namespace e2d
