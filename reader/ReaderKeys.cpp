/*
 * Turns a key press into a reading action by its code and modifiers alone; it keeps no state, and
 * a key without a meaning here gives None.
 */
#include "reader/ReaderKeys.h"

ReaderKey ReaderKeys::of(e2d::EventKeyboard::KeyCode code, unsigned modifiers) {
    using Key = e2d::EventKeyboard::KeyCode;
    bool shift = (modifiers & e2d::EventKeyboard::kShift) != 0;
    // This branch always returns, so Ctrl+J does not turn the page. Shift is not looked at here,
    // so Ctrl+Shift+= also enlarges the font.
    if (modifiers & e2d::EventKeyboard::kCtrl) {
        if (code == Key::KEY_EQUAL) return ReaderKey::FontLarger;
        if (code == Key::KEY_MINUS) return ReaderKey::FontSmaller;
        if (code == e2d::EventKeyboard::letter('d')) return ReaderKey::Night;
        return ReaderKey::None;
    }
    switch (code) {
    case Key::KEY_RIGHT_ARROW:
    case Key::KEY_PG_DOWN: return ReaderKey::Forward;
    case Key::KEY_LEFT_ARROW:
    case Key::KEY_PG_UP: return ReaderKey::Backward;
    // Space is the only key whose direction depends on Shift.
    case Key::KEY_SPACE: return shift ? ReaderKey::Backward : ReaderKey::Forward;
    case Key::KEY_ENTER: return ReaderKey::Menu;
    default: break;
    }
    if (code == e2d::EventKeyboard::letter('j')) return ReaderKey::Forward;
    if (code == e2d::EventKeyboard::letter('k')) return ReaderKey::Backward;
    if (code == e2d::EventKeyboard::letter('m')) return ReaderKey::Menu;
    return ReaderKey::None;
}
