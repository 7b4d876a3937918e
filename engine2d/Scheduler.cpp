/*
 * Holds timed calls in a list and fires the due ones as update() advances the clock. Each entry
 * gathers its own elapsed time and compares it with its delay or interval. An entry taken off the
 * list is also marked dead, which is how an update() already walking its copy learns to skip it.
 * Targets are bare pointers, so a target's entries must be removed before it is destroyed.
 */
#include "Scheduler.h"

#include <algorithm>

#include "Node.h"

namespace e2d {

void Scheduler::schedule(Callback callback, Node* target, float interval, bool repeatForever, float delay,
                         const std::string& key) {
    // Replacing an entry also restarts its waiting time from zero.
    unschedule(key, target);
    auto e = std::make_shared<Entry>();
    e->callback = std::move(callback);
    e->target = target;
    e->key = key;
    e->interval = std::max(0.0f, interval);
    e->delay = std::max(0.0f, delay);
    e->repeat = repeatForever;
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->target == target && (*it)->key == key) {
            (*it)->dead = true;
            entries_.erase(it);
            return;
        }
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->target != target) return false;
        e->dead = true;
        return true;
    });
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->dead = true;
    entries_.clear();
}

bool Scheduler::isScheduled(const std::string& key, Node* target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->target == target && e->key == key; });
}

void Scheduler::update(float dt) {
    time_ += dt;
    // Work on a snapshot: callbacks may schedule and unschedule. A shared entry stays alive
    // while its callback runs even if that callback unschedules it.
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (auto& e : snapshot) {
        if (e->dead) continue;
        if (e->target && !e->target->isRunning()) continue;   // paused: time does not count
        e->elapsed += dt;
        if (!e->repeat) {
            // The tolerance accepts a sum of frame times that rounds to just under the delay.
            if (e->elapsed + 1e-9 < e->delay) continue;
            float elapsed = float(e->elapsed);
            // Removing it first lets the callback schedule the same key again without losing the
            // new entry.
            unschedule(e->key, e->target);   // once: gone before the call
            Node* target = e->target;
            // Keeps the target alive until the callback returns, even if the callback drops the
            // last other reference.
            if (target) target->retain();
            e->callback(elapsed);
            if (target) target->release();
            continue;
        }
        double due = e->fired ? e->interval : (e->delay > 0 ? e->delay : e->interval);
        int calls = 0;
        // With an interval of 0.1, a frame of 0.35 makes three calls and carries about 0.05 over.
        while (!e->dead && e->elapsed + 1e-9 >= due && calls < 8) {
            float passed = float(due > 0 ? due : e->elapsed);
            e->elapsed = due > 0 ? e->elapsed - due : 0;
            e->fired = true;
            Node* target = e->target;
            if (target) target->retain();
            e->callback(passed);
            if (target) target->release();
            ++calls;
            due = e->interval;
            if (due <= 0) break;   // every frame: once per frame
        }
        // With an interval of 0.1, a frame of 1 s makes eight calls and discards the remaining
        // 0.2.
        if (calls == 8) e->elapsed = 0;   // far behind: drop the backlog
    }
}

}   // namespace e2d
