// A headless 200 x 300 view on the director with the frames the framework measures, made
// in memory at known sizes, and a toast catcher in place of the sharing SDK. Frames run on
// the fixed 1/60 s clock. Every test leaves no scene, listener, frame or SDK behind.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine2d/SpriteFrame.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/Texture.h"
#include "platform/ShareBridge.h"
#include "tests/support/SceneTest.h"

class UiTest : public support::SceneTest {
protected:
    static constexpr float kWidth = 200, kHeight = 300;

    UiTest() : SceneTest(int(kWidth), int(kHeight)) {}
    void SetUp() override {
        SceneTest::SetUp();
        // Frame sizes: tile 50x40, head height 60, return 40, title 80, bottom bar 50.
        addFrame("default_001.png", 50, 40);
        addFrame("default_006.png", 30, 30);
        addFrame("default_007.png", 20, 20);
        addFrame("default_008.png", 40, 40);
        addFrame("default_010.png", 10, 10);
        addFrame("default_011.png", 60, 10);
        addFrame("default_012.png", 40, 10);
        addFrame("default_014.png", 80, 10);
        addFrame("default_016.png", 50, 10);
        ShareBridge::provide({}, {}, [this](const std::string& text) { toasts_.push_back(text); });
    }
    void TearDown() override {
        SceneTest::TearDown();
        e2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        ShareBridge::clear();
    }

    void addFrame(const std::string& name, int w, int h) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        e2d::Texture* texture = e2d::Texture::createWithSurface(surface);
        ASSERT_NE(texture, nullptr);
        e2d::SpriteFrame* frame = e2d::SpriteFrame::create(texture, e2d::Rect(0, 0, float(w), float(h)));
        e2d::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }

    // Runs a fresh scene (it enters at once) and answers it.
    e2d::Scene* runScene() { return run(); }

    std::vector<std::string> toasts_;
};
