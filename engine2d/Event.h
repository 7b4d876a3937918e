// Events handed to listeners: the kind, and the node whose listener is being called.
// EventMouse is the mouse wheel: notches scrolled at the pointer (world coordinates); y > 0
// turns the wheel away from the user, x > 0 to the right.
#pragma once
#include "engine2d/Types.h"

namespace e2d {

class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, TEXT, MOUSE };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    Node* getCurrentTarget() const { return target_; }
    void setCurrentTarget(Node* node) { target_ = node; }
    void stopPropagation() { stopped_ = true; }   // no further listener gets this event
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    Node* target_ = nullptr;
    bool stopped_ = false;
};

class EventMouse : public Event {
public:
    EventMouse(const Vec2& location, float scrollX, float scrollY)
        : Event(Type::MOUSE), location_(location), scrollX_(scrollX), scrollY_(scrollY) {}
    const Vec2& getLocation() const { return location_; }
    float getScrollX() const { return scrollX_; }
    float getScrollY() const { return scrollY_; }

private:
    Vec2 location_;
    float scrollX_, scrollY_;
};

}   // namespace e2d
