// A touchable entry of a menu: an action called with the item as sender, enabled state and
// the selected (pressed) state the menu switches while a touch is on it.
#pragma once
#include <functional>

#include "engine2d/Node.h"

namespace e2d {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void activate();   // calls the action when enabled
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    Rect rect() const { return getBoundingBox(); }   // in the menu's frame

protected:
    MenuItem();
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}   // namespace e2d
