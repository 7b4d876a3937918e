// A menu of items. It takes its parent's size and places its origin at the parent's centre,
// so an item at (0,0) (the default) is centred in the parent. The menu claims a touch that
// begins on an enabled item (swallowing it), shows the item selected while the touch is on
// it and fires the item's action when the touch ends on it; a release elsewhere does nothing.
// Its touch listener has scene-graph priority like any node's, so an item drawn above a
// screen's own listener gets the touch first.
#pragma once
#include <cstddef>
#include <vector>

#include "engine2d/Node.h"

namespace e2d {

class MenuItem;
class EventListenerTouchOneByOne;

class Menu : public Node {
public:
    static Menu* create();
    // Items in order; a trailing nullptr (or NULL) is allowed and ignored.
    template <class... More>
    static Menu* create(MenuItem* first, More... more) {
        std::vector<MenuItem*> items{first};
        (collect(items, more), ...);
        return createWithArray(items);
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    bool initWithArray(const std::vector<MenuItem*>& items);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    using Node::setPosition;
    void setPosition(float x, float y) override;          // turns the auto-centring off
    void setNormalizedPosition(const Vec2& p) override;   // likewise

    ~Menu() override;

protected:
    Menu();
    void onAddedToParent() override;
    void onExit() override;

private:
    static void collect(std::vector<MenuItem*>& items, MenuItem* item) {
        if (item) items.push_back(item);
    }
    static void collect(std::vector<MenuItem*>&, std::nullptr_t) {}
    static void collect(std::vector<MenuItem*>&, long) {}   // NULL
    MenuItem* itemForTouch(const Vec2& worldPoint) const;
    bool onTouchBegan(const Vec2& worldPoint);
    void onTouchMoved(const Vec2& worldPoint);
    void onTouchEnded();
    void onTouchCancelled();

    bool enabled_ = true;
    bool positioned_ = false;   // set by the user: no auto-centring
    MenuItem* selectedItem_ = nullptr;
    EventListenerTouchOneByOne* listener_ = nullptr;   // retained
};

}   // namespace e2d
