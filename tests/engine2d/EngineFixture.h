// A headless view on the director for engine tests, and helpers to run frames on the fixed
// 1/60 s clock. Every test starts with no running scene and leaves none behind.
#pragma once
#include <gtest/gtest.h>

#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/GLView.h"
#include "engine2d/Ref.h"
#include "engine2d/Scene.h"

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        auto* director = e2d::Director::getInstance();
        director->purgeScenes();
        view_ = e2d::GLView::createHeadless(width(), height());
        ASSERT_NE(view_, nullptr);
        director->setOpenGLView(view_);
    }
    void TearDown() override {
        e2d::Director::getInstance()->purgeScenes();
        e2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    }
    virtual int width() const { return 200; }
    virtual int height() const { return 300; }

    // Runs `scene` as the first scene (it enters at once).
    e2d::Scene* run(e2d::Scene* scene) {
        e2d::Director::getInstance()->runWithScene(scene);
        return scene;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e2d::Director::getInstance()->mainLoop(kFrame);
    }
    e2d::EventDispatcher* input() { return e2d::Director::getInstance()->getEventDispatcher(); }
    void tap(float x, float y) {
        input()->handleTouchBegan({x, y});
        input()->handleTouchEnded({x, y});
    }

    e2d::GLView* view_ = nullptr;
};
