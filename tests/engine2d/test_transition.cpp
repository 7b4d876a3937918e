// Scene replacement: entry-finished timing, no input during a transition, release of the old
// scene, and the placement of each kind of transition half way.
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine2d/EventListener.h"
#include "engine2d/TransitionScene.h"

using namespace e2d;

namespace {
// A scene that records its life cycle and its release.
class ProbeScene : public Scene {
public:
    // The scene is autoreleased, so the caller does not own it. `log` must outlive the scene,
    // because even the destructor writes to it.
    static ProbeScene* make(std::vector<std::string>* log, const std::string& name) {
        auto* s = new ProbeScene();
        s->init();
        s->log_ = log;
        s->name_ = name;
        s->autorelease();
        return s;
    }
    // The overrides call the base first and log afterwards, so an entry stands for a step that the
    // base class has completed.
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        // The frame number goes into the entry so that tests can check when the entry finished as
        // well as in which order.
        log_->push_back(name_ + ":finished@" + std::to_string(Director::getInstance()->getTotalFrames()));
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(name_ + ":exit");
    }
    // Written by the destructor, this marks the real end of the scene and not just its leaving the
    // screen.
    ~ProbeScene() override { log_->push_back(name_ + ":released"); }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

using Factory = std::function<Scene*(float, Scene*)>;
}   // namespace

class TransitionTest : public EngineTest {
protected:
    // The scenes keep a pointer to this. As a member it lasts through TearDown(), when scenes may
    // still log their exit and release.
    std::vector<std::string> log;
};

TEST_F(TransitionTest, WithoutTransitionTheSceneEntersAtTheNextFrame) {
    run(ProbeScene::make(&log, "a"));
    unsigned f0 = Director::getInstance()->getTotalFrames();
    Director::getInstance()->replaceScene(ProbeScene::make(&log, "b"));
    frames(1);
    // Without a transition the old scene exits before the new one enters, and the new one enters
    // and finishes within the same frame, f0 + 1.
    std::vector<std::string> expected = {"a:enter", "a:finished@" + std::to_string(f0),     "a:exit",
                                         "b:enter", "b:finished@" + std::to_string(f0 + 1), "a:released"};
    EXPECT_EQ(log, expected);
}

TEST_F(TransitionTest, EntryFinishesAfterTheDurationAndTheOldSceneGoesAfter) {
    const std::pair<const char*, Factory> kinds[] = {
        {"slide in L", [](float t, Scene* s) -> Scene* { return TransitionSlideInL::create(t, s); }},
        {"slide in R", [](float t, Scene* s) -> Scene* { return TransitionSlideInR::create(t, s); }},
        {"move in L", [](float t, Scene* s) -> Scene* { return TransitionMoveInL::create(t, s); }},
        {"move in R", [](float t, Scene* s) -> Scene* { return TransitionMoveInR::create(t, s); }},
        {"cross-fade", [](float t, Scene* s) -> Scene* { return TransitionCrossFade::create(t, s); }},
    };
    for (auto& [what, make] : kinds) {
        SCOPED_TRACE(what);
        // Drop the scenes of the previous kind before clearing the log, or their exit and release
        // entries would end up in this round's log.
        Director::getInstance()->purgeScenes();
        log.clear();
        Scene* old = run(ProbeScene::make(&log, "old"));
        int keys = 0, touches = 0;
        auto* kl = EventListenerKeyboard::create();
        // The old scene listens for keys only, the new one for keys and touches. Both key
        // listeners share one counter, which later shows how many of them are still active.
        kl->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { ++keys; };
        input()->addEventListenerWithSceneGraphPriority(kl, old);
        Scene* next = ProbeScene::make(&log, "new");
        auto* tl = EventListenerTouchOneByOne::create();
        tl->onTouchBegan = [&](Touch*, Event*) {
            ++touches;
            return true;
        };
        input()->addEventListenerWithSceneGraphPriority(tl, next);
        auto* kn = EventListenerKeyboard::create();
        kn->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { ++keys; };
        input()->addEventListenerWithSceneGraphPriority(kn, next);

        unsigned start = Director::getInstance()->getTotalFrames();
        Director::getInstance()->replaceScene(make(0.18f, next));
        frames(1);   // the transition starts
        EXPECT_TRUE(Director::getInstance()->isTransitionRunning());
        // Input is sent while the transition is still running: these are frames 2 to 6, and it
        // lasts 11. Neither scene may hear any of it.
        for (int i = 0; i < 5; ++i) {
            input()->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
            tap(50, 50);
            frames(1);
        }
        EXPECT_EQ(keys, 0);
        EXPECT_EQ(touches, 0);
        // In all 1 + 5 + 6 = 12 frames have run. Ten frames make 0.167 s and eleven 0.183 s, so
        // the entry finishes in the eleventh, and one more frame passes before the checks.
        frames(6);   // 0.18 s = 10.8 frames after the start
        EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
        EXPECT_FALSE(Director::getInstance()->isTransitionRunning());
        std::string finished = "new:finished@" + std::to_string(start + 11);
        // Unlike a plain replacement, the new scene enters before the old one exits, since both
        // are shown during the transition. The old scene is released only after the new one has
        // finished entering.
        std::vector<std::string> expected = {
            "old:enter", "old:finished@" + std::to_string(start), "new:enter", "old:exit", finished, "old:released"};
        EXPECT_EQ(log, expected);
        // The moving kinds start the new scene off to one side, so it has to end exactly at the
        // origin.
        EXPECT_EQ(next->getPosition(), Vec2(0, 0));
        input()->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
        tap(50, 50);
        EXPECT_EQ(keys, 1);   // only the new scene's listener is left
        EXPECT_EQ(touches, 1);
    }
}

namespace {
// Counts how often the node is told that the entry has finished, so that a missing call and a
// repeated one both show.
class CountingNode : public Node {
public:
    static CountingNode* make() {
        auto* n = new CountingNode();
        n->init();
        n->autorelease();
        return n;
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        ++finished;
    }
    int finished = 0;
};
}   // namespace

TEST_F(TransitionTest, ChildAddedDuringTheTransitionFinishesOnceAtTheEnd) {
    run(Scene::create());
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(TransitionSlideInR::create(0.18f, next));
    // Two of the 11 frames: the new scene has entered, but its entry is not finished yet.
    frames(2);
    CountingNode* early = CountingNode::make();
    next->addChild(early);
    // A child added to a running scene runs at once, but the end of the entry is reported to it
    // only when the transition ends.
    EXPECT_TRUE(early->isRunning());
    EXPECT_EQ(early->finished, 0);
    // 22 frames in total are well past the end, so a second report would have arrived by now.
    frames(20);
    EXPECT_EQ(early->finished, 1);
    CountingNode* late = CountingNode::make();
    next->addChild(late);   // after the transition: at once
    EXPECT_EQ(late->finished, 1);
}

TEST_F(TransitionTest, ScenesArePlacedByKindHalfWay) {
    struct Case {
        const char* what;
        Factory make;
        float inX, outX;
    };
    const float w = 200;
    // Half way, a scene that travels the full width of 200 is 100 from where it started. The
    // slides move both scenes the same way; the moves leave the old scene at 0 and bring the new
    // one in over it.
    const Case cases[] = {
        {"slide in L pushes", [](float t, Scene* s) -> Scene* { return TransitionSlideInL::create(t, s); }, -w / 2,
         w / 2},
        {"slide in R pushes", [](float t, Scene* s) -> Scene* { return TransitionSlideInR::create(t, s); }, w / 2,
         -w / 2},
        {"move in L covers", [](float t, Scene* s) -> Scene* { return TransitionMoveInL::create(t, s); }, -w / 2, 0},
        {"move in R covers", [](float t, Scene* s) -> Scene* { return TransitionMoveInR::create(t, s); }, w / 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::getInstance()->purgeScenes();
        Scene* old = run(Scene::create());
        Scene* next = Scene::create();
        Director::getInstance()->replaceScene(c.make(1.0f, next));
        frames(30);   // the starting frame advances too: 30/60 of the second
        // While the transition runs, the running scene is the transition itself. Once it ends the
        // new scene takes that place and this cast would give null.
        auto* t = dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene());
        ASSERT_NE(t, nullptr);
        float p = t->getProgress();
        EXPECT_NEAR(p, 0.5f, 1e-4f);
        // A progress error of 1e-4 over 200 units is 0.02, well within the tolerance of 0.1.
        EXPECT_NEAR(next->getPositionX(), c.inX, 0.1f);
        EXPECT_NEAR(old->getPositionX(), c.outX, 0.1f);
    }
}
