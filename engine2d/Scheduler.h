// Timed calls on the director's frame clock. A call belongs to a target node and a key (one
// call per key and target; scheduling the key again replaces it). Calls of a target fire
// only while it is running; removing the target with clean-up, or destroying it, removes
// them, so a removed node's call never fires. Targetless calls (nullptr) always fire.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace e2d {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // interval 0 = every frame. `repeatForever` false = once, after `delay`.
    void schedule(Callback callback, Node* target, float interval, bool repeatForever, float delay,
                  const std::string& key);
    void scheduleOnce(Callback callback, Node* target, float delay, const std::string& key) {
        schedule(std::move(callback), target, 0, false, delay, key);
    }
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, Node* target) const;
    size_t count() const { return entries_.size(); }

    // Advances the clock by `dt` seconds and fires what is due, each call at most once a
    // frame except every-interval calls that are late by several intervals.
    void update(float dt);
    double getTime() const { return time_; }

private:
    struct Entry {
        Callback callback;
        Node* target;
        std::string key;
        double interval, delay, elapsed = 0;
        bool repeat;
        bool fired = false;   // the first call has happened (after delay)
        bool dead = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    double time_ = 0;
};

}   // namespace e2d
