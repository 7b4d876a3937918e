// Key events. The application compares the numeric codes: Back = 6, Menu = 18.
#pragma once
#include "engine2d/Event.h"

namespace e2d {

class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_BACK = 6,       // Escape, Backspace, the platform's Back key
        KEY_MENU = 18,      // F1, the Menu key
        KEY_ENTER = 35,
        KEY_LEFT_ARROW = 26,
        KEY_RIGHT_ARROW = 27,
        KEY_UP_ARROW = 28,
        KEY_DOWN_ARROW = 29,
    };
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

}  // namespace e2d
