// Listener installers.
#include "ui/ScreenInput.h"

#include "engine2d/EventDispatcher.h"
#include "engine2d/Node.h"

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

e2d::EventListenerKeyboard* ScreenInput::installKeyReleased(e2d::Node* owner, KeyHandler onReleased) {
    if (!owner) return nullptr;
    e2d::EventListenerKeyboard* listener = e2d::EventListenerKeyboard::create();
    if (!listener) return nullptr;
    listener->onKeyReleased = std::move(onReleased);
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
    return listener;
}

void ScreenInput::installScreenListeners(e2d::Node* screen, KeyHandler onReleased) {
    installKeyReleased(screen, std::move(onReleased));
    installSwallowingTouch(screen);
}
