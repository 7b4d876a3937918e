// The base of in-process screen and engine tests: a headless view on the director (200 x 300
// unless the fixture says otherwise), frames run on the fixed 1/60 s clock, and touches. Every
// test starts with no running scene and leaves no scene, listener or view behind. Header only:
// it needs engine2d, which the test programs that use it link.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/GLView.h"
#include "engine2d/Scene.h"

namespace support {

class SceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    explicit SceneTest(int width = 200, int height = 300) : width_(width), height_(height) {}
    void SetUp() override {
        auto* director = e2d::Director::getInstance();
        director->purgeScenes();
        view_ = e2d::GLView::createHeadless(width(), height());
        ASSERT_NE(view_, nullptr);
        director->setOpenGLView(view_);
    }
    void TearDown() override {
        auto* director = e2d::Director::getInstance();
        director->purgeScenes();
        director->getEventDispatcher()->removeAllEventListeners();
        director->setOpenGLView(nullptr);
    }
    int width() const { return width_; }
    int height() const { return height_; }

    // Runs `scene` (a fresh empty one when none is given) as the first scene: it enters at once.
    e2d::Scene* run(e2d::Scene* scene = nullptr) {
        if (!scene) scene = e2d::Scene::create();
        e2d::Director::getInstance()->runWithScene(scene);
        return scene;
    }
    void frames(int n, bool draw = true) {
        for (int i = 0; i < n; ++i) e2d::Director::getInstance()->mainLoop(kFrame, draw);
    }
    e2d::EventDispatcher* input() { return e2d::Director::getInstance()->getEventDispatcher(); }
    void tap(float x, float y) {
        input()->handleTouchBegan({x, y});
        input()->handleTouchEnded({x, y});
    }
    // A touch that goes down at the first point, moves through the others and lifts at the last.
    void drag(const std::vector<e2d::Vec2>& points) {
        input()->handleTouchBegan(points.front());
        for (size_t i = 1; i + 1 < points.size(); ++i) input()->handleTouchMoved(points[i]);
        input()->handleTouchEnded(points.back());
    }

    e2d::GLView* view_ = nullptr;

private:
    int width_, height_;
};

}   // namespace support
