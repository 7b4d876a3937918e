// Listener installers.
#include "ui/ScreenInput.h"

#include "engine2d/EventDispatcher.h"
#include "engine2d/Node.h"

// Builds touch and keyboard listeners and registers them against an owner node, giving back null
// when the owner or the listener is absent. Key presses pass through a wrapper that takes Ctrl+F
// for one application-wide action before the screen's own handler is tried. That action is looked
// up at the moment of the press, so setting it later also reaches listeners installed earlier.
e2d::EventListenerTouchOneByOne* ScreenInput::installSwallowingTouch(e2d::Node* owner) {
    if (!owner) return nullptr;
    e2d::EventListenerTouchOneByOne* listener = e2d::EventListenerTouchOneByOne::create();
    if (!listener) return nullptr;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](e2d::Touch*, e2d::Event*) { return true; };
    listener->onTouchEnded = [](e2d::Touch*, e2d::Event*) {};
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
    return listener;
}

namespace {
// A function-local static is built on first use, so the shortcut can be set at any point of
// start-up.
std::function<void()>& searchShortcut() {
    static std::function<void()> open;
    return open;
}
}   // namespace

void ScreenInput::setSearchShortcut(std::function<void()> open) { searchShortcut() = std::move(open); }

unsigned ScreenInput::modifiers(const e2d::Event* event) {
    // The cast gives null for a null event or one of another kind, which then counts as no
    // modifiers.
    auto* key = dynamic_cast<const e2d::EventKeyboard*>(event);
    return key ? key->getModifiers() : 0;
}

bool ScreenInput::isRepeat(const e2d::Event* event) {
    auto* key = dynamic_cast<const e2d::EventKeyboard*>(event);
    return key && key->isRepeat();
}

e2d::EventListenerKeyboard* ScreenInput::installKeyReleased(e2d::Node* owner, KeyHandler onReleased,
                                                            KeyHandler onPressed) {
    if (!owner) return nullptr;
    e2d::EventListenerKeyboard* listener = e2d::EventListenerKeyboard::create();
    if (!listener) return nullptr;
    listener->onKeyReleased = std::move(onReleased);
    // The handler is moved into the closure, which therefore owns it for as long as the listener
    // holds the callback.
    listener->onKeyPressed = [handler = std::move(onPressed)](e2d::EventKeyboard::KeyCode code, e2d::Event* event) {
        bool ctrl = (modifiers(event) & e2d::EventKeyboard::kCtrl) != 0;
        if (ctrl && code == e2d::EventKeyboard::letter('f')) {
            // Repeats are ignored so that holding the keys opens the search once; the return below
            // still consumes them, even when no shortcut is set.
            if (searchShortcut() && !isRepeat(event)) searchShortcut()();
            return;
        }
        // The press handler is optional, and calling an empty std::function would throw.
        if (handler) handler(code, event);
    };
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
    return listener;
}

void ScreenInput::installScreenListeners(e2d::Node* screen, KeyHandler onReleased) {
    installKeyReleased(screen, std::move(onReleased));
    installSwallowingTouch(screen);
}
