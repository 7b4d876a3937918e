// Delivers touches, keys and typed text to the listeners of the running scene's nodes, in
// reverse draw order (what is drawn on top first). Nothing is delivered while the director
// runs a transition, while a scene change waits for the next frame (input meant for a screen
// that is on its way out, such as a burst of key repeats, is dropped rather than acted on
// twice) or while dispatching is disabled. Listeners are retained while
// registered; a callback may add or remove listeners and nodes safely.
//
// The handle* calls are the input side: the desktop window loop and the headless driver
// (and tests) feed them with world coordinates (design units, origin bottom left).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine2d/EventKeyboard.h"
#include "engine2d/Touch.h"
#include "engine2d/Types.h"

namespace e2d {

class EventListener;
class EventListenerTouchOneByOne;
class Node;

class EventDispatcher {
public:
    // Registers `listener` for `node`. A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);   // the node's own, not its children's
    void removeAllEventListeners();
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    size_t listenerCount() const;

    // Input. One touch at a time per id; a new began for a live id cancels the old touch.
    void handleTouchBegan(const Vec2& location, int id = 0);
    void handleTouchMoved(const Vec2& location, int id = 0);
    void handleTouchEnded(const Vec2& location, int id = 0);
    void handleTouchCancelled(int id = 0);
    void handleKey(EventKeyboard::KeyCode code, bool pressed, unsigned modifiers = 0, bool repeat = false);
    // The mouse wheel at `location`: notches, y > 0 away from the user.
    void handleWheel(const Vec2& location, float scrollX, float scrollY);
    void handleText(const std::string& utf8);
    void handleComposition(const std::string& utf8);
    void handleTextBackspace();
    void handleTextReturn();

    ~EventDispatcher();

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<EventListenerTouchOneByOne*> claimed;   // retained
    };
    bool accepting() const;
    // Registered, enabled listeners of one type whose nodes are running and visible, top first.
    std::vector<EventListener*> collect(int type) const;
    void releaseTouch(int id);
    template <class Fn>
    void forTextListeners(Fn fn);

    std::map<Node*, std::vector<EventListener*>> byNode_;
    std::map<int, ActiveTouch> touches_;
    bool enabled_ = true;
};

}   // namespace e2d
