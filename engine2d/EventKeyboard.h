// Key events. The application compares the numeric codes: Back = 6, Menu = 18.
//
// A key held down sends one press, then repeated presses (isRepeat) at the keyboard's repeat
// rate, then one release. Shift and Ctrl travel with every event as modifiers, so a listener
// reads Ctrl+D as the D key with kCtrl set. The letter codes run from KEY_A to KEY_Z.
#pragma once
#include "engine2d/Event.h"

namespace e2d {

class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_BACK = 6,    // Escape, Backspace, the platform's Back key
        KEY_MENU = 18,   // F1, the Menu key
        KEY_ENTER = 35,
        KEY_LEFT_ARROW = 26,
        KEY_RIGHT_ARROW = 27,
        KEY_UP_ARROW = 28,
        KEY_DOWN_ARROW = 29,
        KEY_SPACE = 40,
        KEY_PG_UP = 41,
        KEY_PG_DOWN = 42,
        KEY_HOME = 43,
        KEY_END = 44,
        KEY_MINUS = 45,   // "-" of the main block and of the keypad
        KEY_EQUAL = 46,   // "=" and "+" of the main block, "+" of the keypad
        KEY_F11 = 57,
        KEY_A = 100,
        KEY_Z = 125,
    };
    enum Modifier : unsigned { kShift = 1, kCtrl = 2 };

    EventKeyboard(KeyCode code, bool pressed, unsigned modifiers = 0, bool repeat = false)
        : Event(Type::KEYBOARD), code_(code), pressed_(pressed), modifiers_(modifiers), repeat_(repeat) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }
    unsigned getModifiers() const { return modifiers_; }
    bool isShift() const { return (modifiers_ & kShift) != 0; }
    bool isCtrl() const { return (modifiers_ & kCtrl) != 0; }
    bool isRepeat() const { return repeat_; }   // a press sent again while the key is held

    // The code of a letter, 'a'..'z' or 'A'..'Z'; KEY_NONE for anything else.
    static KeyCode letter(char c) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return KeyCode::KEY_NONE;
        return KeyCode(int(KeyCode::KEY_A) + (c - 'a'));
    }

private:
    KeyCode code_;
    bool pressed_;
    unsigned modifiers_;
    bool repeat_;
};

}   // namespace e2d
