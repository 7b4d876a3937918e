// Scheduled calls on the director's 1/60 s frame clock: once, every interval, unschedule, and
// clean-up when the node leaves the tree.
#include <vector>

#include "EngineFixture.h"
#include "engine2d/Node.h"
#include "engine2d/Scheduler.h"

using namespace e2d;

// Each test runs a fresh scene, schedules lambdas that bump local counters, steps a fixed number
// of frames and compares the counts. The counters are captured by reference, so no lambda may fire
// once its counter is out of scope. Keys such as "tick" name a callback on its node for replacing,
// querying or unscheduling it.
class SchedulerTest : public EngineTest {};

TEST_F(SchedulerTest, OnceAndEveryFireOnTheFrameClock) {
    struct Case {
        const char* what;
        bool once;
        float seconds;
        int frames;
        int expectedCalls;
    };
    // At 1/60 s a frame, 10 frames make 0.167 s, short of 0.18, and 11 make 0.183 s. An interval
    // of 0 fires on every frame.
    const Case cases[] = {
        {"once after 0.18 s, not yet at frame 10", true, 0.18f, 10, 0},
        {"once after 0.18 s, at frame 11", true, 0.18f, 11, 1},
        {"once stays once", true, 0.18f, 100, 1},
        {"every 0.5 s over 1 s", false, 0.5f, 60, 2},
        {"every 3 s over 2.9 s", false, 3.0f, 174, 0},
        {"every frame", false, 0.0f, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's scene, whose callback refers to a counter that no longer
        // exists.
        Director::getInstance()->purgeScenes();
        Scene* scene = run(Scene::create());
        int calls = 0;
        if (c.once) scene->scheduleOnce([&](float) { ++calls; }, c.seconds, "k");
        else scene->schedule([&](float) { ++calls; }, c.seconds, "k");
        frames(c.frames);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST_F(SchedulerTest, UnscheduleAndReplacingAKey) {
    Scene* scene = run(Scene::create());
    int a = 0, b = 0;
    scene->schedule([&](float) { ++a; }, 0, "tick");
    frames(3);
    EXPECT_TRUE(scene->isScheduled("tick"));
    scene->schedule([&](float) { ++b; }, 0, "tick");   // same key: replaces
    frames(2);
    scene->unschedule("tick");
    frames(5);
    // Only the three frames before the replacement count here.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(scene->isScheduled("tick"));
}

TEST_F(SchedulerTest, RemovedNodesNeverFire) {
    Scene* scene = run(Scene::create());
    Node* pop = Node::create();
    Node* inner = Node::create();
    pop->addChild(inner);
    scene->addChild(pop, 0, "Pop");
    int calls = 0;
    inner->schedule([&](float) { ++calls; }, 0.1f, "refresh");
    // Seven frames are 0.117 s: past one interval of 0.1 s, short of two.
    frames(7);
    EXPECT_EQ(calls, 1);
    scene->removeChildByName("Pop");   // clean-up of the whole subtree
    frames(60);
    EXPECT_EQ(calls, 1);
    // The entry itself must be gone, not merely silent.
    EXPECT_EQ(Director::getInstance()->getScheduler()->count(), 0u);
}

TEST_F(SchedulerTest, CallbackMayRemoveItsOwnNode) {
    Scene* scene = run(Scene::create());
    Node* pop = Node::create();
    scene->addChild(pop);
    int calls = 0;
    pop->schedule(
        [&, pop](float) {
            ++calls;
            pop->removeFromParent();
        },
        0, "selfRemove");
    // Without the removal, interval 0 would give five calls.
    frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, NodeOutsideTheRunningSceneWaits) {
    Scene* scene = run(Scene::create());
    Node* pending = Node::create();
    // No parent holds the node while the frames run, so the test keeps its own reference until the
    // release below.
    pending->retain();
    int calls = 0;
    pending->scheduleOnce([&](float) { ++calls; }, 0.05f, "later");
    // Ten frames are 0.167 s, well over the 0.05 s delay, so a running clock would have fired.
    frames(10);
    EXPECT_EQ(calls, 0);   // not running yet: its clock does not advance
    scene->addChild(pending);
    frames(3);
    EXPECT_EQ(calls, 1);
    pending->release();
}
