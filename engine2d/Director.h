// The director runs the frame loop's engine side: the running scene, scene replacement with
// or without a transition, the scheduler and event dispatcher, the view, and the
// autorelease pool. The desktop program calls mainLoop() once a frame with the frame's time.
//
// One frame (mainLoop):
//   1. the scheduler advances by dt and fires what is due;
//   2. every frame hook runs (the HTTP client delivers finished requests here: it registers
//      itself with addFrameHook and reports outstanding work with addBusyCheck, which the
//      headless driver reads through hasPendingWork() to pace frames to real time);
//   3. a scene given to runWithScene/replaceScene since the last frame takes over;
//   4. a running transition advances; when it ends the new scene's
//      onEnterTransitionDidFinish runs and the old scene is released;
//   5. the scene and then the notification node are drawn and presented; when the window's
//      shape differs from the frame's, the bars around the frame show the letterbox colour;
//   6. the autorelease pool is drained.
// While the animation is stopped only the pool is drained.
#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine2d/Types.h"

namespace e2d {

class EventDispatcher;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

class Director {
public:
    static Director* getInstance();

    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view);   // retained; nullptr drops the view
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // The first scene: it enters at once (onEnter, then onEnterTransitionDidFinish).
    void runWithScene(Scene* scene);
    // Takes over at the next frame; a TransitionScene animates the change.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }   // a transition while one runs
    bool isTransitionRunning() const;
    bool isSceneChangePending() const { return next_ != nullptr; }   // replaceScene since the last frame

    // The colour of the bars around the frame in a window of another shape (the screens set
    // their page colour); the frame itself is cleared to black.
    void setLetterboxColor(const Color4B& color) { letterbox_ = color; }
    const Color4B& getLetterboxColor() const { return letterbox_; }

    Size getVisibleSize() const;   // the design resolution; (0,0) without a view
    Vec2 getVisibleOrigin() const { return Vec2(); }
    Size getWinSize() const { return getVisibleSize(); }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { ending_ = true; }   // the loop stops after this frame
    bool isEnding() const { return ending_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }

    // One frame, as described above. `draw` false skips step 5 (the headless driver draws
    // only the frames it saves).
    void mainLoop(float dt, bool draw = true);
    void drawScene();              // draws and presents the current state only
    double getTotalTime() const;   // seconds of frame clock since start
    unsigned getTotalFrames() const { return frames_; }

    int addFrameHook(std::function<void()> hook);   // answers an id for removal
    void removeFrameHook(int id);
    int addBusyCheck(std::function<bool()> check);
    void removeBusyCheck(int id);
    bool hasPendingWork() const;   // true when some busy check answers true

    // Drawn above every scene (desktop overlays: toasts, banner). Retained.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notification_; }

    // Ends the running scene and any pending or running transition at once (exit, clean-up,
    // release), drains the pool and clears the end request. The view is kept.
    void purgeScenes();

    // Called by a transition when its time is up.
    void finishTransition(TransitionScene* transition);

private:
    Director();
    void setNextScene();

    GLView* view_ = nullptr;
    Scene* running_ = nullptr;       // retained
    Scene* next_ = nullptr;          // retained
    Node* notification_ = nullptr;   // retained
    Color4B letterbox_{0, 0, 0, 255};
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::map<int, std::function<void()>> hooks_;
    std::map<int, std::function<bool()>> busyChecks_;
    int nextHookId_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    bool ending_ = false;
    unsigned frames_ = 0;
};

}   // namespace e2d
