/*
 * Keeps listeners in a map by node and passes each key, wheel, text or began call to a retained
 * snapshot of the matching ones. A listener is checked again just before its call, because an
 * earlier callback may have unregistered or disabled it. Touches also have state between calls:
 * began walks the scene and stores the claiming listeners under the touch id, and moved, ended and
 * cancelled go to that stored list without another walk. Registration, snapshot and claim each
 * hold their own reference.
 */
#include "EventDispatcher.h"

#include <algorithm>
#include <cassert>

#include "Director.h"
#include "EventListener.h"
#include "Node.h"
#include "Scene.h"

namespace e2d {

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    // Claims hold references apart from the registration ones dropped above. They are released
    // without calling onTouchCancelled.
    for (auto& [id, t] : touches_)
        for (auto* l : t.claimed) l->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    assert(!listener->registered_ && "a listener can be registered once");
    // Where asserts are compiled out, a second registration is ignored and the listener stays with
    // its first node.
    if (listener->registered_) return;
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    // Listeners of one node are kept in registration order; collect() reverses it, so the latest
    // added is called first.
    byNode_[node].push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    auto it = byNode_.find(listener->node_);
    if (it == byNode_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    if (list.empty()) byNode_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Released last, since this may be the final reference and the fields above must be written
    // while the listener exists.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    // The list is taken out and its entry erased before the releases, so that code run by a
    // listener's destruction meets a map without this node.
    std::vector<EventListener*> list = std::move(it->second);
    byNode_.erase(it);
    for (EventListener* l : list) {
        l->registered_ = false;
        l->node_ = nullptr;
        l->release();
    }
}

void EventDispatcher::removeAllEventListeners() {
    auto all = std::move(byNode_);
    // A moved-from map is valid but its content is unspecified; clearing makes it surely empty.
    byNode_.clear();
    for (auto& [node, list] : all)
        for (EventListener* l : list) {
            l->registered_ = false;
            l->node_ = nullptr;
            l->release();
        }
}

// Counts registrations, including disabled listeners and those on hidden nodes.
size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (auto& [node, list] : byNode_) n += list.size();
    return n;
}

bool EventDispatcher::accepting() const {
    Director* director = Director::getInstance();
    return enabled_ && !director->isTransitionRunning() && !director->isSceneChangePending();
}

// Walks the running scene in draw order, skipping invisible subtrees and nodes that are not
// running, and answers the matching listeners top first, each retained.
std::vector<EventListener*> EventDispatcher::collect(int type) const {
    std::vector<EventListener*> out;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || byNode_.empty()) return out;
    auto walk = [&](auto&& self, Node* node) -> void {
        if (!node->isVisible() || !node->isRunning()) return;
        const auto& kids = node->getChildren();
        size_t i = 0;
        // Children with negative z order are drawn behind their parent, so they come before its
        // own listeners. The loop stops at the first child of zero or more, so it relies on
        // ascending order. With children at -1, 0 and 2 the walk visits -1, the node, 0, 2, and
        // the reversal below gives 2, 0, the node, -1.
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) self(self, kids[i]);
        if (auto it = byNode_.find(node); it != byNode_.end())
            for (EventListener* l : it->second)
                if (int(l->getType()) == type && l->isEnabled()) out.push_back(l);
        for (; i < kids.size(); ++i) self(self, kids[i]);
    };
    walk(walk, scene);
    std::reverse(out.begin(), out.end());
    for (EventListener* l : out) l->retain();
    return out;
}

// A listener that unregistered itself during its callback is kept alive by the snapshot's
// reference until this release.
static void releaseAll(std::vector<EventListener*>& list) {
    for (EventListener* l : list) l->release();
    list.clear();
}

void EventDispatcher::handleTouchBegan(const Vec2& location, int id) {
    if (!accepting()) return;
    // The id is still live when its end was never delivered. Cancelling first lets the old
    // claimants finish and keeps their claims out of the new touch.
    if (touches_.count(id)) handleTouchCancelled(id);
    ActiveTouch& active = touches_[id];
    active.touch.setTouchInfo(id, location);
    std::vector<EventListener*> listeners = collect(int(EventListener::Type::TOUCH_ONE_BY_ONE));
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (!l->isRegistered() || !l->isEnabled() || !l->onTouchBegan) continue;
        // Each listener gets a fresh event, so the stop flag is read after each call below.
        Event event(Event::Type::TOUCH);
        event.setCurrentTarget(l->getNode());
        bool claimed = l->onTouchBegan(&active.touch, &event);
        if (claimed) {
            // The claim needs its own reference, because the snapshot's is dropped at the end of
            // this method while the claim lasts until the touch ends.
            l->retain();
            active.claimed.push_back(l);
            // Swallowing takes effect only together with a claim; without it, listeners beneath
            // may claim the same touch as well.
            if (l->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    releaseAll(listeners);
}

void EventDispatcher::handleTouchMoved(const Vec2& location, int id) {
    if (!accepting()) return;
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.touch.moveTo(location);
    std::vector<EventListenerTouchOneByOne*> claimed = it->second.claimed;
    for (auto* l : claimed) l->retain();
    for (auto* l : claimed) {
        // A disabled listener misses this move but keeps its claim, so it hears later moves once
        // enabled again.
        if (l->isRegistered() && l->isEnabled() && l->onTouchMoved) {
            Event event(Event::Type::TOUCH);
            event.setCurrentTarget(l->getNode());
            l->onTouchMoved(&it->second.touch, &event);
        }
    }
    for (auto* l : claimed) l->release();
}

void EventDispatcher::handleTouchEnded(const Vec2& location, int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    if (!accepting()) {
        // The claimants hear nothing of this end, but their references are dropped and the id
        // becomes free.
        releaseTouch(id);
        return;
    }
    ActiveTouch active = std::move(it->second);
    // Erased before the callbacks, so one that begins a touch with the same id gets a new entry
    // instead of the one being finished.
    touches_.erase(it);
    active.touch.moveTo(location);
    for (auto* l : active.claimed) {
        if (l->isRegistered() && l->isEnabled() && l->onTouchEnded) {
            Event event(Event::Type::TOUCH);
            event.setCurrentTarget(l->getNode());
            l->onTouchEnded(&active.touch, &event);
        }
        l->release();
    }
}

// Unlike the other touch calls, this one runs even while input is not accepted, and it reaches
// disabled listeners too, as long as they are registered.
void EventDispatcher::handleTouchCancelled(int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    ActiveTouch active = std::move(it->second);
    touches_.erase(it);
    for (auto* l : active.claimed) {
        if (l->isRegistered() && l->onTouchCancelled) {
            Event event(Event::Type::TOUCH);
            event.setCurrentTarget(l->getNode());
            l->onTouchCancelled(&active.touch, &event);
        }
        l->release();
    }
}

void EventDispatcher::releaseTouch(int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    for (auto* l : it->second.claimed) l->release();
    touches_.erase(it);
}

void EventDispatcher::handleKey(EventKeyboard::KeyCode code, bool pressed, unsigned modifiers, bool repeat) {
    if (!accepting()) return;
    std::vector<EventListener*> listeners = collect(int(EventListener::Type::KEYBOARD));
    // One event serves all listeners of this key; only its current target changes from call to
    // call.
    EventKeyboard event(code, pressed, modifiers, repeat);
    for (EventListener* base : listeners) {
        // A listener may replace the scene: the rest of the old scene hears no more of it.
        if (!accepting()) break;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!l->isRegistered() || !l->isEnabled()) continue;
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!fn) continue;
        event.setCurrentTarget(l->getNode());
        fn(code, &event);
        if (event.isStopped()) break;
    }
    releaseAll(listeners);
}

void EventDispatcher::handleWheel(const Vec2& location, float scrollX, float scrollY) {
    if (!accepting() || (scrollX == 0 && scrollY == 0)) return;
    std::vector<EventListener*> listeners = collect(int(EventListener::Type::MOUSE));
    EventMouse event(location, scrollX, scrollY);
    for (EventListener* base : listeners) {
        if (!accepting()) break;
        auto* l = static_cast<EventListenerMouse*>(base);
        // The location is not compared with the node here: the wheel reaches listeners anywhere in
        // the scene, and each callback has to test the pointer position itself.
        if (!l->isRegistered() || !l->isEnabled() || !l->onMouseScroll) continue;
        event.setCurrentTarget(l->getNode());
        l->onMouseScroll(&event);
        if (event.isStopped()) break;
    }
    releaseAll(listeners);
}

// Shared loop of the four text handlers below. There is no event object, so a listener cannot stop
// the others, and whether input is accepted is checked once, before the first call.
template <class Fn>
void EventDispatcher::forTextListeners(Fn fn) {
    if (!accepting()) return;
    std::vector<EventListener*> listeners = collect(int(EventListener::Type::TEXT_INPUT));
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerTextInput*>(base);
        if (l->isRegistered() && l->isEnabled()) fn(*l);
    }
    releaseAll(listeners);
}

void EventDispatcher::handleText(const std::string& utf8) {
    forTextListeners([&](EventListenerTextInput& l) {
        if (l.onText) l.onText(utf8);
    });
}

void EventDispatcher::handleComposition(const std::string& utf8) {
    forTextListeners([&](EventListenerTextInput& l) {
        if (l.onComposition) l.onComposition(utf8);
    });
}

void EventDispatcher::handleTextBackspace() {
    forTextListeners([&](EventListenerTextInput& l) {
        if (l.onBackspace) l.onBackspace();
    });
}

void EventDispatcher::handleTextReturn() {
    forTextListeners([&](EventListenerTextInput& l) {
        if (l.onReturn) l.onReturn();
    });
}

}   // namespace e2d
