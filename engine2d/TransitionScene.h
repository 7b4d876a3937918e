// Animated scene changes. A transition is a scene that shows the outgoing scene and the
// incoming one for `duration` seconds; meanwhile no input is delivered. The incoming scene
// enters (onEnter) when the transition starts and gets onEnterTransitionDidFinish when it
// ends; then the outgoing scene exits, is cleaned up and released.
//   SlideIn L/R: the new scene comes from the left/right and pushes the old one out.
//   MoveIn  L/R: the new scene comes from the left/right over the old one, which stays.
//   CrossFade:   the new scene fades in over the old one.
#pragma once
#include "engine2d/Scene.h"

namespace e2d {

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    float getProgress() const;   // 0..1

    // Director side.
    void start(Scene* outgoing);   // retained; may be nullptr
    void advance(float dt);        // calls the director back when done
    void finish();                 // puts both scenes back in place

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    ~TransitionScene() override;

    bool initWithDuration(float t, Scene* scene);   // false without an incoming scene

protected:
    TransitionScene() = default;
    virtual void place(float progress);   // moves the scenes for this progress
    virtual bool incomingOnTop() const { return true; }

    Scene* in_ = nullptr;    // retained
    Scene* out_ = nullptr;   // retained
    float duration_ = 0;
    float elapsed_ = 0;
    bool done_ = false;
};

class TransitionSlideInL : public TransitionScene {
public:
    static TransitionSlideInL* create(float t, Scene* scene);

protected:
    void place(float progress) override;
};

class TransitionSlideInR : public TransitionScene {
public:
    static TransitionSlideInR* create(float t, Scene* scene);

protected:
    void place(float progress) override;
};

class TransitionMoveInL : public TransitionScene {
public:
    static TransitionMoveInL* create(float t, Scene* scene);

protected:
    void place(float progress) override;
};

class TransitionMoveInR : public TransitionScene {
public:
    static TransitionMoveInR* create(float t, Scene* scene);

protected:
    void place(float progress) override;
};

class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float t, Scene* scene);
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
};

}   // namespace e2d
