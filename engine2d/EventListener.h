// Input listeners. Each is registered with the event dispatcher for a node (scene-graph
// priority) and receives events only while that node and all its ancestors are running and
// visible. Removing the node with clean-up removes its listeners.
//
//   EventListenerTouchOneByOne: onTouchBegan answers true to claim the touch; a claimed
//     touch's moved/ended/cancelled go to that listener. With swallowing on, a claimed touch
//     goes to no listener beneath. Order: what is drawn on top first.
//   EventListenerKeyboard: onKeyPressed/onKeyReleased, to every listener, top first (the
//     Event* is the EventKeyboard, with the modifiers and the repeat flag).
//   EventListenerMouse: onMouseScroll for the wheel, to every listener, top first, until one
//     stops the event's propagation (a list under the pointer that scrolled).
//   EventListenerTextInput: typed text for an edit box. While a view's text input is on
//     (GLView::startTextInput), the desktop turns typed and composed characters into onText
//     (UTF-8, committed text), onComposition (the input method's pending text, "" when it
//     ends), and Backspace/Return into onBackspace/onReturn instead of key events. Every
//     enabled text listener of a running node gets them; an edit box enables its listener
//     only while it has focus.
#pragma once
#include <functional>
#include <string>

#include "engine2d/Event.h"
#include "engine2d/EventKeyboard.h"
#include "engine2d/Ref.h"

namespace e2d {

class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, TEXT_INPUT, MOUSE };
    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }   // nullptr when not registered
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

class EventListenerMouse : public EventListener {
public:
    static EventListenerMouse* create();
    std::function<void(EventMouse*)> onMouseScroll;

private:
    EventListenerMouse() : EventListener(Type::MOUSE) {}
};

class EventListenerTextInput : public EventListener {
public:
    static EventListenerTextInput* create();
    std::function<void(const std::string&)> onText;          // committed UTF-8 text
    std::function<void(const std::string&)> onComposition;   // pending input-method text
    std::function<void()> onBackspace;
    std::function<void()> onReturn;

private:
    EventListenerTextInput() : EventListener(Type::TEXT_INPUT) {}
};

}   // namespace e2d
