// ScreenInput: the two listeners of a screen (and the touch listener of a pop-up), registered
// with scene-graph priority for their node.
//   swallowing touch  one-by-one, swallows; began claims every touch, ended does nothing, so
//                     buttons above keep working and nothing beneath gets the touch
//   key released      a keyboard listener calling the handler with the released key (and,
//                     when given, a second handler with every pressed key and its repeats)
// The returned listener belongs to the node's registration; nullptr when it cannot be made.
//
// Every screen's key listener also knows the desktop's shared shortcut: Ctrl+F opens the
// store search when it is pressed (what that does is set once at start-up,
// setSearchShortcut); the screen's own handlers do not see it. Shortcuts act on the press:
// people let go of Ctrl and the letter in either order.
#pragma once
#include <functional>

#include "engine2d/EventKeyboard.h"
#include "engine2d/EventListener.h"

class ScreenInput {
public:
    using KeyHandler = std::function<void(e2d::EventKeyboard::KeyCode, e2d::Event*)>;

    static e2d::EventListenerTouchOneByOne* installSwallowingTouch(e2d::Node* owner);
    static e2d::EventListenerKeyboard* installKeyReleased(e2d::Node* owner, KeyHandler onReleased,
                                                          KeyHandler onPressed = {});
    // The usual pair when a screen's entry transition has finished: keys first, then touches.
    static void installScreenListeners(e2d::Node* screen, KeyHandler onReleased);

    static bool isBack(e2d::EventKeyboard::KeyCode code) { return int(code) == 6; }
    static bool isMenu(e2d::EventKeyboard::KeyCode code) { return int(code) == 18; }
    // The key event's modifiers (e2d::EventKeyboard::Modifier bits); 0 for another event.
    static unsigned modifiers(const e2d::Event* event);
    static bool isRepeat(const e2d::Event* event);   // a press sent again while the key is held

    static void setSearchShortcut(std::function<void()> open);
};
