/*
 * Turns touches on a group of items into selections and actions. initWithArray() adds the items as
 * children and registers one touch listener for the menu. A claimed touch then runs through began,
 * moved, and ended or cancelled, which share selectedItem_: the item now shown as selected, or
 * null. Only the ended step activates it.
 */
#include "Menu.h"

#include "EventDispatcher.h"
#include "EventListener.h"
#include "MenuItem.h"

namespace e2d {

Menu::Menu() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Menu::~Menu() {
    if (listener_) listener_->release();
}

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) addChild(items[i], int(i));
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t->getLocation()); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t->getLocation()); };
    listener_->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Menu::setPosition(float x, float y) {
    positioned_ = true;
    Node::setPosition(x, y);
}

void Menu::setNormalizedPosition(const Vec2& p) {
    positioned_ = true;
    Node::setNormalizedPosition(p);
}

void Menu::onAddedToParent() {
    if (positioned_) return;
    // Centre in the parent: the menu's origin sits at the parent's centre.
    const Size& ps = getParent()->getContentSize();
    setContentSize(ps);
    // The base version is called because the override would set positioned_ and stop the centring
    // under a later parent. A parent of 800 x 600 puts the origin at 400, 300.
    Node::setPosition(ps.width / 2, ps.height / 2);
}

void Menu::onExit() {
    // Leaving in the middle of a touch drops the highlight without firing the action.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    Node::onExit();
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const auto& kids = getChildren();
    // Goes through the children backwards, so where two items overlap the later one wins.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Vec2& worldPoint) {
    // While an item is selected, a second touch is refused and left to other listeners.
    if (!enabled_ || selectedItem_) return false;
    // A hidden ancestor hides the menu too, so the whole parent chain must be visible.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    selectedItem_ = itemForTouch(worldPoint);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    return true;
}

void Menu::onTouchMoved(const Vec2& worldPoint) {
    MenuItem* current = itemForTouch(worldPoint);
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded() {
    MenuItem* item = selectedItem_;
    // The selection is cleared before activate(), so an action that takes the menu off the scene
    // does not make onExit() unselect the item again.
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

}   // namespace e2d
