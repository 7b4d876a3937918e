/*
 * Runs two scenes side by side while one replaces the other. start() supplies the outgoing scene
 * and must come before onEnter(), which enters the incoming one; advance() then moves the clock
 * and calls place() until the director is told to finish. Neither scene is a child, so both are
 * retained, notified and drawn explicitly here.
 */
#include "TransitionScene.h"

#include <algorithm>

#include "Director.h"
#include "Renderer.h"

namespace e2d {

bool TransitionScene::initWithDuration(float t, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    duration_ = std::max(0.0f, t);
    in_ = scene;
    in_->retain();
    return true;
}

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

// A zero duration counts as complete, which also avoids dividing by zero.
float TransitionScene::getProgress() const { return duration_ <= 0 ? 1.0f : std::min(1.0f, elapsed_ / duration_); }

void TransitionScene::start(Scene* outgoing) {
    // Retained before the old one is released, so passing the same scene again cannot free it.
    if (outgoing) outgoing->retain();
    if (out_) out_->release();
    out_ = outgoing;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    // Sets the starting positions before anything is drawn; otherwise the incoming scene could
    // appear at its final place first.
    place(0);
}

void TransitionScene::advance(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // Progress is capped at 1, so the last step puts the scenes exactly at their end positions.
    place(getProgress());
    // The director releases this transition here; nothing may touch members afterwards.
    if (elapsed_ + 1e-6f >= duration_) Director::getInstance()->finishTransition(this);
}

void TransitionScene::finish() {
    if (done_) return;
    // Stops further advance() calls and keeps a second finish() from exiting the outgoing scene
    // twice.
    done_ = true;
    in_->setPosition(0, 0);
    if (out_) {
        // A slide leaves this scene one width aside; it is put back in case it is shown again.
        out_->setPosition(0, 0);
        out_->onExit();
        out_->cleanup();
    }
}

void TransitionScene::onExit() { Scene::onExit(); }   // the scenes are not children
void TransitionScene::cleanup() { Scene::cleanup(); }

// The default moves nothing, which suits the cross-fade, whose effect lies in visit().
void TransitionScene::place(float) {}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* bottom = incomingOnTop() ? out_ : in_;
    Scene* top = incomingOnTop() ? in_ : out_;
    // Whatever is visited later is drawn over what came before.
    if (bottom) bottom->visit(renderer, parentToWorld);
    if (top) top->visit(renderer, parentToWorld);
}

template <class T>
static T* makeTransition(float t, Scene* scene) {
    T* transition = new T();
    if (!transition->initWithDuration(t, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

// Slides and moves use the visible width; progress is linear in time.
static float width() { return Director::getInstance()->getVisibleSize().width; }

TransitionSlideInL* TransitionSlideInL::create(float t, Scene* scene) {
    return makeTransition<TransitionSlideInL>(t, scene);
}
void TransitionSlideInL::place(float p) {
    float w = width();
    // The scenes move as one strip: at width 400 and progress 0.25 the incoming one is at -300 and
    // the outgoing one at 100, edge to edge.
    in_->setPosition(-w + w * p, 0);
    if (out_) out_->setPosition(w * p, 0);
}

TransitionSlideInR* TransitionSlideInR::create(float t, Scene* scene) {
    return makeTransition<TransitionSlideInR>(t, scene);
}
void TransitionSlideInR::place(float p) {
    float w = width();
    // Mirrored: with the same numbers the scenes are at 300 and -100.
    in_->setPosition(w - w * p, 0);
    if (out_) out_->setPosition(-w * p, 0);
}

TransitionMoveInL* TransitionMoveInL::create(float t, Scene* scene) {
    return makeTransition<TransitionMoveInL>(t, scene);
}
// The outgoing scene stays put and is gradually covered.
void TransitionMoveInL::place(float p) { in_->setPosition(-width() * (1 - p), 0); }

TransitionMoveInR* TransitionMoveInR::create(float t, Scene* scene) {
    return makeTransition<TransitionMoveInR>(t, scene);
}
void TransitionMoveInR::place(float p) { in_->setPosition(width() * (1 - p), 0); }

TransitionCrossFade* TransitionCrossFade::create(float t, Scene* scene) {
    return makeTransition<TransitionCrossFade>(t, scene);
}

void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (out_) out_->visit(renderer, parentToWorld);
    // Rounded to nearest: progress 0.25 gives 64 and 0.5 gives 128, the threshold used below.
    uint8_t alpha = uint8_t(getProgress() * 255 + 0.5f);
    // The incoming scene is drawn complete and then blended as one picture, so its overlapping
    // nodes do not show through each other.
    if (renderer.beginOffscreen()) {
        in_->visit(renderer, parentToWorld);
        renderer.endOffscreen(alpha);
    } else if (alpha >= 128) {
        in_->visit(renderer, parentToWorld);   // no render targets: switch at half time
    }
}

}   // namespace e2d
