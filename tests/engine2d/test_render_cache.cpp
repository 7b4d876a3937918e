// Pictures prepared once for the software renderer: a label's own picture follows changes of
// its text and colour, a scaled and tinted region drawn from ScaledTextureCache shows the
// same pixels as SDL's own scaled copy, and the cache keeps to its memory budget and lets go
// of what was made from a texture that is gone.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine2d/DefaultFont.h"
#include "engine2d/Label.h"
#include "engine2d/LayerColor.h"
#include "engine2d/ScaledTextureCache.h"
#include "engine2d/Sprite.h"
#include "engine2d/Texture.h"
#include "tests/support/TempDir.h"

using namespace e2d;

namespace {
const char* kFont = e2d::kDefaultFontPath;

// A texture whose every pixel differs from its neighbours (so a scaling error shows), with
// alpha 255 or a ramp of alphas.
Texture* gradient(int w, int h, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = opaque ? 255 : uint32_t(40 + (x * 7 + y * 3) % 200);
            uint32_t r = uint32_t(x * 255 / w), g = uint32_t(y * 255 / h), b = uint32_t((x ^ y) * 5 % 256);
            px[y * s->pitch / 4 + x] = a << 24 | r << 16 | g << 8 | b;
        }
    return Texture::createWithSurface(s);
}

std::vector<uint32_t> pixels(GLView* view) {
    std::vector<uint32_t> out;
    support::TempDir folder("render-cache");
    const std::string path = folder.file("frame.png");
    if (!view->saveFrameToPNG(path)) return out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!s) return out;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return out;
}

int channelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}
}   // namespace

class RenderCacheTest : public EngineTest {
protected:
    void TearDown() override {
        ScaledTextureCache::instance().setBudget(size_t(64) << 20);
        EngineTest::TearDown();
    }
    // Pixels of the reddish (r high, g and b low) and bluish kinds in the last frame.
    std::pair<int, int> redAndBlue() {
        int red = 0, blue = 0;
        for (uint32_t p : pixels(view_)) {
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r > 150 && g < 100 && b < 100) ++red;
            if (b > 150 && g < 100 && r < 100) ++blue;
        }
        return {red, blue};
    }
};

TEST_F(RenderCacheTest, LabelPictureFollowsTextAndColourChanges) {
    Scene* scene = run(Scene::create());
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    Label* label = Label::createWithTTF("天地", kFont, 40);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setPosition(100, 150);
    scene->addChild(label);
    frames(1);
    auto [red, blue] = redAndBlue();
    EXPECT_GT(red, 100);
    EXPECT_EQ(blue, 0);

    label->setTextColor(Color4B(0, 0, 255, 255));
    frames(1);
    auto [red2, blue2] = redAndBlue();
    EXPECT_EQ(red2, 0);
    EXPECT_GT(blue2, 100);

    // The node colour multiplies the text colour: blue x black is black.
    label->setColor(Color3B(0, 0, 0));
    frames(1);
    EXPECT_EQ(redAndBlue().second, 0);
    label->setColor(Color3B(255, 255, 255));

    // More characters cover more pixels; an empty string none.
    label->setString("天地玄黄宇宙");
    frames(1);
    EXPECT_GT(redAndBlue().second, blue2 * 2);
    label->setString("");
    frames(1);
    EXPECT_EQ(redAndBlue().second, 0);
}

TEST_F(RenderCacheTest, PreparedScaledTintedRegionsMatchSDLsOwnCopy) {
    struct Case {
        bool opaque, linear;
        Color3B tint;
        uint8_t opacity;
        float scaleX, scaleY;
    };
    const Case cases[] = {
        {true, true, Color3B(255, 255, 255), 255, 1.05f, 1.07f},   // a background tile
        {true, true, Color3B(244, 244, 244), 255, 2.8f, 4.0f},     // a tinted, stretched block
        {false, true, Color3B(200, 120, 255), 255, 0.7f, 1.3f},    // blended, shrunk one way
        {false, false, Color3B(255, 255, 255), 180, 1.5f, 1.5f},   // nearest, faded
        {false, true, Color3B(90, 255, 30), 255, 1.0f, 1.0f},      // tinted, not scaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opaque " << c.opaque << " linear " << c.linear << " scale " << c.scaleX
                                        << "x" << c.scaleY << " opacity " << int(c.opacity));
        std::vector<uint32_t> shots[2];
        for (int prepared = 0; prepared < 2; ++prepared) {
            // A budget of nothing makes the renderer draw with SDL's scaled copy.
            ScaledTextureCache::instance().setBudget(prepared ? size_t(64) << 20 : 0);
            Director::getInstance()->purgeScenes();
            Scene* scene = run(Scene::create());
            scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255)));
            Texture* texture = gradient(48, 40, c.opaque);
            if (c.linear) texture->setAntiAliasTexParameters();
            for (int i = 0; i < 2; ++i) {
                Sprite* s = Sprite::createWithTexture(texture);
                s->setTextureRect(Rect(4, 2, 40, 36));
                s->setAnchorPoint(Vec2(0, 0));
                s->setPosition(3.3f + i * 40 * c.scaleX, 20.6f);
                s->setScale(c.scaleX, c.scaleY);
                s->setColor(c.tint);
                s->setOpacity(c.opacity);
                scene->addChild(s);
            }
            frames(1);
            shots[prepared] = pixels(view_);
            EXPECT_EQ(ScaledTextureCache::instance().count() > 0, prepared == 1);
        }
        ASSERT_EQ(shots[0].size(), shots[1].size());
        int worst = 0, differing = 0;
        for (size_t i = 0; i < shots[0].size(); ++i) {
            int d = channelDiff(shots[0][i], shots[1][i]);
            worst = std::max(worst, d);
            if (d) ++differing;
        }
        // Rounding of the blend only: SDL's modulating blit divides by 255, its plain one by 256.
        EXPECT_LE(worst, 6);
        EXPECT_LT(differing, int(shots[0].size()) / 4);
    }
}

TEST_F(RenderCacheTest, CacheKeepsItsBudgetAndForgetsTexturesThatAreGone) {
    ScaledTextureCache& cache = ScaledTextureCache::instance();
    cache.clear();
    Texture* texture = gradient(16, 16, true);
    texture->retain();
    AutoreleasePool::drain();                     // only this test holds it now
    cache.setBudget(size_t(100) * 100 * 4 * 3);   // room for three 100 x 100 pictures
    Texture* first = cache.get(texture, 0, 0, 16, 16, 100, 100, Color3B(255, 255, 255));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.get(texture, 0, 0, 16, 16, 100, 100, Color3B(255, 255, 255)), first);   // kept
    for (int i = 1; i <= 5; ++i)
        ASSERT_NE(cache.get(texture, 0, 0, 16, 16, 100, 100 - i, Color3B(255, 255, 255)), nullptr);
    EXPECT_LE(cache.bytes(), size_t(100) * 100 * 4 * 3);
    EXPECT_EQ(cache.count(), 3u);
    EXPECT_EQ(cache.get(texture, 10, 10, 16, 16, 50, 50, Color3B(255, 255, 255)), nullptr);   // outside
    // The picture of a tinted copy carries the tint: (239, 239, 0) x (128, 64, 255) at (15, 15).
    Texture* tinted = cache.get(texture, 0, 0, 16, 16, 16, 16, Color3B(128, 64, 255));
    ASSERT_NE(tinted, nullptr);
    SDL_Surface* s = tinted->getSurface();
    uint32_t p = static_cast<uint32_t*>(s->pixels)[15 * s->pitch / 4 + 15];
    EXPECT_EQ(p, 0xFF000000u | 119u << 16 | 59u << 8 | 0u);
    EXPECT_LE(cache.bytes(), size_t(100) * 100 * 4 * 3);
    texture->release();   // gone: nothing made from it stays
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}
