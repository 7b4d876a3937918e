// The slider: range and value rules, progress cut and knob placement, touch dragging with a
// callback for every change.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "EngineFixture.h"
#include "engine2d/EventListener.h"
#include "engine2d/Slider.h"
#include "engine2d/Sprite.h"
#include "engine2d/Texture.h"

using namespace e2d;

namespace {

Sprite* block(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xffffffff);
    return Sprite::createWithTexture(Texture::createWithSurface(s));
}

// A 200 x 10 track and progress bar, a 20 x 30 knob.
Slider* makeSlider() { return Slider::create(block(200, 10), block(200, 10), block(20, 30)); }

TEST(Slider, RangeAndValueRules) {
    struct Step {
        char op;
        float arg;
        float min, max, value;
    };
    const Step steps[] = {
        {'X', 200, 0, 200, 0},     // the order the brightness panel uses: maximum,
        {'V', 150, 0, 200, 150},   // value,
        {'N', 0, 0, 200, 150},     // minimum
        {'V', 250, 0, 200, 200},   // clamped at both ends
        {'V', -5, 0, 200, 0},
        {'N', 300, 300, 301, 300},   // a minimum above the maximum pushes the maximum
        {'X', -10, -11, -10, -10},   // and the other way round
        {'V', -10.5f, -11, -10, -10.5f},
    };
    Slider* slider = makeSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getContentSize(), Size(200, 30));
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.op << " " << s.arg);
        if (s.op == 'X') slider->setMaximumValue(s.arg);
        if (s.op == 'N') slider->setMinimumValue(s.arg);
        if (s.op == 'V') slider->setValue(s.arg);
        EXPECT_FLOAT_EQ(slider->getMinimumValue(), s.min);
        EXPECT_FLOAT_EQ(slider->getMaximumValue(), s.max);
        EXPECT_FLOAT_EQ(slider->getValue(), s.value);
    }
}

TEST(Slider, ProgressAndKnobFollowTheValue) {
    Slider* slider = makeSlider();
    slider->setMaximumValue(200);
    const float values[] = {0, 50, 137, 200};
    for (float v : values) {
        slider->setValue(v);
        float x = 200 * v / 200;
        EXPECT_FLOAT_EQ(slider->getProgressSprite()->getTextureRect().size.width, x) << v;
        EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, x) << v;
        EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPosition().x, x) << v;
        EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPosition().y, 15) << v;
    }
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getTextureRect().size.height, 10);
}

class SliderTouch : public EngineTest {
protected:
    SliderTouch() : EngineTest(480, 800) {}
    void SetUp() override {
        EngineTest::SetUp();
        scene = run(Scene::create());
        slider = makeSlider();
        slider->setMaximumValue(200);
        slider->setValue(100);
        slider->setPosition(240, 400);   // centred: the track runs from x 140 to 340
        slider->setValueChangedCallback([this](Slider* s) { changes.push_back(s->getValue()); });
        scene->addChild(slider);
    }
    Scene* scene = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTouch, DragReportsEveryChange) {
    slider->setValue(120);   // not a touch: no callback
    EXPECT_TRUE(changes.empty());

    input()->handleTouchBegan({190, 405});   // a quarter of the track: jumps there
    input()->handleTouchMoved({240, 420});   // moves above the track keep following
    input()->handleTouchMoved({240, 300});   // same x: no change, no callback
    input()->handleTouchMoved({400, 300});   // beyond the end: the maximum
    input()->handleTouchEnded({400, 300});
    EXPECT_EQ(changes, (std::vector<float>{50, 100, 200}));
    EXPECT_FLOAT_EQ(slider->getValue(), 200);
}

TEST_F(SliderTouch, ClaimsTouchesOnTrackAndKnobOnly) {
    int beneath = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++beneath;
        return true;
    };
    input()->addEventListenerWithSceneGraphPriority(listener, scene);

    tap(240, 500);   // above the slider
    tap(100, 400);   // left of the track and the knob's reach
    EXPECT_EQ(beneath, 2);
    EXPECT_TRUE(changes.empty());

    tap(135, 400);   // on the knob's reach past the left end: the minimum
    EXPECT_EQ(beneath, 2);
    EXPECT_EQ(changes, std::vector<float>{0});

    slider->setEnabled(false);
    tap(300, 400);
    EXPECT_EQ(beneath, 3);
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
}

}   // namespace
