/*
 * Keeps the scene being shown, a scene waiting to take over and the node drawn above them, and
 * works through scheduler, hooks and view once a frame. A scene change has two halves:
 * replaceScene only parks the scene in next_, and setNextScene moves it to running_ later in
 * mainLoop, after timers and frame hooks have run. Scenes, view and notification node are held by
 * manual retain and release, so a pointer that changes must give up the one reference it held.
 */
#include "Director.h"

#include "EventDispatcher.h"
#include "GLView.h"
#include "Ref.h"
#include "Renderer.h"
#include "Scene.h"
#include "Scheduler.h"
#include "TransitionScene.h"

namespace e2d {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director() : scheduler_(std::make_unique<Scheduler>()), dispatcher_(std::make_unique<EventDispatcher>()) {}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(); }

double Director::getTotalTime() const { return scheduler_->getTime(); }

bool Director::isTransitionRunning() const { return dynamic_cast<TransitionScene*>(running_) != nullptr; }

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Nothing is running yet, so there is no scene in mid-frame to protect and the change can be
    // made at once.
    if (next_) next_->release();
    next_ = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    // Retaining first lets the same scene be asked for twice in a frame; a different one still
    // waiting is dropped without having entered.
    if (next_) next_->release();
    next_ = scene;
}

void Director::setNextScene() {
    Scene* incoming = next_;
    // Emptied before the callbacks below run, so a replaceScene made from onExit or onEnter stays
    // queued instead of being wiped here.
    next_ = nullptr;
    // A transition still running ends at once: its scenes are put in place first.
    if (auto* running = dynamic_cast<TransitionScene*>(running_)) finishTransition(running);

    auto* transition = dynamic_cast<TransitionScene*>(incoming);
    // Read only now, because finishTransition may just have swapped running_ from the transition
    // to its incoming scene.
    Scene* old = running_;
    if (old && !transition) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    if (transition) transition->start(old);   // the transition now holds the old scene
    running_ = incoming;                      // takes next_'s reference
    Scene* shown = transition && transition->getInScene() ? transition->getInScene() : incoming;
    if (view_) view_->setTitle(shown->getTitle());
    running_->onEnter();
    if (!transition) running_->onEnterTransitionDidFinish();
    // Drops the director's own reference; under a transition the old scene lives on through the
    // one start() took.
    if (old) old->release();
}

void Director::finishTransition(TransitionScene* transition) {
    if (running_ != transition) return;
    transition->finish();   // exits, cleans up the old scene
    Scene* in = transition->getInScene();
    // Retained before the transition is released below, since the director needs a reference of
    // its own.
    in->retain();
    running_ = in;
    in->onEnterTransitionDidFinish();
    transition->onExit();
    transition->cleanup();
    transition->release();
}

void Director::mainLoop(float dt, bool draw) {
    if (animating_) {
        ++frames_;
        scheduler_->update(dt);
        // A copy, so hooks may add or remove hooks during the loop: one added now first runs next
        // frame, and the count check skips one that an earlier hook removed.
        std::map<int, std::function<void()>> hooks = hooks_;
        for (auto& [id, hook] : hooks)
            if (hooks_.count(id)) hook();
        if (next_) setNextScene();
        if (auto* t = dynamic_cast<TransitionScene*>(running_)) t->advance(dt);
        if (draw) drawScene();
    }
    AutoreleasePool::drain();
}

void Director::drawScene() {
    if (!view_ || !view_->getRenderer()) return;
    Renderer& r = *view_->getRenderer();
    r.clear(letterbox_);
    if (view_->isLetterboxed()) {
        Size frame = view_->getDesignResolutionSize();
        r.fillRect(Rect(0, 0, frame.width, frame.height), AffineTransform(), Color4B(0, 0, 0, 255));
    }
    if (running_) running_->visit(r, AffineTransform());
    if (notification_) notification_->visit(r, AffineTransform());
    view_->present();
}

int Director::addFrameHook(std::function<void()> hook) {
    // Hooks and busy checks draw from one counter, so they never share an id: after a hook gets 1,
    // a busy check gets 2.
    int id = nextHookId_++;
    hooks_[id] = std::move(hook);
    return id;
}

void Director::removeFrameHook(int id) { hooks_.erase(id); }

int Director::addBusyCheck(std::function<bool()> check) {
    int id = nextHookId_++;
    busyChecks_[id] = std::move(check);
    return id;
}

void Director::removeBusyCheck(int id) { busyChecks_.erase(id); }

bool Director::hasPendingWork() const {
    for (auto& [id, check] : busyChecks_)
        if (check()) return true;
    return false;
}

void Director::setNotificationNode(Node* node) {
    if (node == notification_) return;
    if (node) {
        node->retain();
        node->onEnter();
        node->onEnterTransitionDidFinish();
    }
    if (notification_) {
        notification_->onExit();
        notification_->cleanup();
        notification_->release();
    }
    notification_ = node;
}

void Director::purgeScenes() {
    // A waiting scene has not entered, so it is released without exit or clean-up calls.
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    // Leaves the transition's incoming scene in running_, which the next block then takes down.
    if (auto* t = dynamic_cast<TransitionScene*>(running_)) finishTransition(t);
    if (running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    AutoreleasePool::drain();
    ending_ = false;
    animating_ = true;
}

}   // namespace e2d
