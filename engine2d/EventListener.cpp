/*
 * Each create() allocates its listener and calls autorelease() before returning it, so a caller
 * that wants to keep the listener registers it with the dispatcher, which retains it.
 */
#include "EventListener.h"

namespace e2d {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerMouse* EventListenerMouse::create() {
    auto* l = new EventListenerMouse();
    l->autorelease();
    return l;
}

EventListenerTextInput* EventListenerTextInput::create() {
    auto* l = new EventListenerTextInput();
    l->autorelease();
    return l;
}

}   // namespace e2d
