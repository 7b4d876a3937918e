// A trimmed sheet frame (only its visible part stored, with its offset and whole size) draws
// the same pixels as the whole frame stored untrimmed, however the sprite is placed, scaled,
// filtered, flipped, tinted or faded; its content size and mean colour are the whole frame's.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "engine2d/Scene.h"
#include "engine2d/Sprite.h"
#include "engine2d/SpriteFrame.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/Texture.h"

using namespace e2d;
namespace fs = std::filesystem;

namespace {

// The whole frame: 12 x 10, transparent but for columns 4..9 and rows 2..6 of varied colour
// and alpha. Its stored part with one transparent pixel around: x 3..10, y 1..7.
constexpr int kWidth = 12, kHeight = 10;
// The transparent border matters when the texture is filtered: samples at the edge of the visible
// part blend with it and not with the red around it in the sheet.
const SDL_Rect kStored{3, 1, 8, 7};
const SDL_Point kStoredAt{5, 6};   // where the trimmed sheet keeps it, amid opaque red

// Colours change with both x and y, and the faint pixels lie only in the left column and the
// bottom row, so a shifted or mirrored drawing gives different pixels.
void paintFrame(SDL_Surface* s) {
    SDL_FillRect(s, nullptr, 0);
    for (int y = 2; y <= 6; ++y)
        for (int x = 4; x <= 9; ++x) {
            Uint8 a = Uint8(x == 4 || y == 6 ? 90 : 255);
            // The pitch is in bytes, so the row is found through a byte pointer before the cast to
            // whole pixels. This needs a surface of 32 bits per pixel. The colour sums stay in
            // range: blue is lowest at x 9, y 6, with 200 - 162 = 38.
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                SDL_MapRGBA(s->format, Uint8(x * 20), Uint8(y * 30), Uint8(200 - x * y * 3), a);
        }
}

// Builds a sheet with the single frame "f.png". `frame` is inserted as it is and must hold
// complete key and value pairs; `w` and `h` are the size of the texture, not of the frame.
std::string sheet(const std::string& frame, const std::string& texture, int w, int h) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict><key>f.png</key><dict>)" +
           frame + R"(</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>)" +
           texture + "</string><key>size</key><string>{" + std::to_string(w) + "," + std::to_string(h) +
           "}</string></dict></dict></plist>";
}

class TrimmedFrames : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("e2d_trimmed_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        paintFrame(whole);
        IMG_SavePNG(whole, (dir_ / "whole.png").c_str());
        SDL_Surface* packed = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(packed, nullptr, SDL_MapRGBA(packed->format, 255, 0, 0, 255));
        // A surface with alpha blends by default when blitted. Copying without blending keeps the
        // stored alpha; otherwise the transparent and faint pixels would be mixed with the red.
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        SDL_Rect from = kStored, to{kStoredAt.x, kStoredAt.y, kStored.w, kStored.h};
        SDL_BlitSurface(whole, &from, packed, &to);
        IMG_SavePNG(packed, (dir_ / "packed.png").c_str());
        SDL_FreeSurface(whole);
        SDL_FreeSurface(packed);
        // Offset of the stored part's centre from the whole frame's, y up: (1, 0.5).
        std::ofstream(dir_ / "whole.plist")
            << sheet("<key>frame</key><string>{{0,0},{12,10}}</string>", "whole.png", 12, 10);
        // The stored part's centre is at x 3 + 4 = 7 and y 1 + 3.5 = 4.5 from the top, the whole
        // frame's at 6 and 5. That is 1 to the right and 0.5 up.
        std::ofstream(dir_ / "trimmed.plist") << sheet(
            "<key>frame</key><string>{{5,6},{8,7}}</string><key>offset</key><string>{1,0.5}</string>"
            "<key>sourceSize</key><string>{12,10}</string>",
            "packed.png", 20, 20);
    }
    // The cache is shared beyond this test, so it is emptied here. The files go last, when nothing
    // loaded from them is needed any more.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        EngineTest::TearDown();
        fs::remove_all(dir_);
    }
    // Both sheets call their frame "f.png", so the cache is emptied first to make sure that the
    // lookup finds the one just loaded. A failed load is reported but does not stop the test, so
    // callers check the result for null.
    SpriteFrame* load(const char* plist) {
        auto* cache = SpriteFrameCache::getInstance();
        cache->removeSpriteFrames();
        EXPECT_TRUE(cache->addSpriteFramesWithFile((dir_ / plist).string()));
        return cache->getSpriteFrameByName("f.png");
    }
    fs::path dir_;
};

struct Placement {
    const char* what;
    float x, y, scaleX, scaleY;
    bool flipped, filtered;
    Color3B tint;
    uint8_t opacity;
};

TEST_F(TrimmedFrames, DrawTheWholeFramesPixels) {
    const Color3B white(255, 255, 255);
    const Placement placements[] = {
        {"own size", 60, 70, 1, 1, false, false, white, 255},
        {"own size at half pixels", 60.5f, 70.5f, 1, 1, false, false, white, 255},
        {"flipped", 61, 71, 1, 1, true, false, white, 255},
        {"tinted and faded", 60, 70, 1, 1, false, false, Color3B(200, 120, 40), 128},
        {"scaled", 100, 150, 7, 7, false, false, white, 255},
        {"scaled and filtered", 100.5f, 150, 6.5f, 5.3f, false, true, white, 255},
        {"shrunk and filtered", 100, 150, 0.7f, 0.6f, false, true, white, 255},
        {"stretched, tinted", 100, 150, 9, 3, false, true, Color3B(90, 200, 255), 200},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.what);
        std::vector<Color4B> pixels[2];
        const char* sheets[2] = {"whole.plist", "trimmed.plist"};
        for (int k = 0; k < 2; ++k) {
            SpriteFrame* frame = load(sheets[k]);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->isTrimmed(), k == 1);
            // Filtering is set on the texture and not on the sprite, so it has to be set for both
            // sheets.
            if (p.filtered) frame->getTexture()->setAntiAliasTexParameters();
            Director::getInstance()->purgeScenes();   // the last case's scene
            Scene* scene = Scene::create();
            Sprite* sprite = Sprite::createWithSpriteFrameName("f.png");
            // The content size is the whole 12 x 10 for the trimmed frame too, although only 8 x 7
            // of it is stored.
            EXPECT_EQ(sprite->getContentSize(), Size(kWidth, kHeight));
            sprite->setPosition(p.x, p.y);
            sprite->setScale(p.scaleX, p.scaleY);
            sprite->setFlippedX(p.flipped);
            sprite->setColor(p.tint);
            sprite->setOpacity(p.opacity);
            scene->addChild(sprite);
            run(scene);
            frames(1);
            // The whole view is read, not just the sprite's area, so stray pixels outside it count
            // as well. Both passes use the same order, so equal indices mean the same pixel.
            for (int y = 0; y < height(); ++y)
                for (int x = 0; x < width(); ++x) pixels[k].push_back(view_->readPixel(x, y));
        }
        // Differences are counted without any tolerance, and the single check gives one failure
        // per placement, not one per pixel.
        int differing = 0;
        for (size_t i = 0; i < pixels[0].size(); ++i) {
            const Color4B &a = pixels[0][i], &b = pixels[1][i];
            differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(TrimmedFrames, MeanColourCountsTheTrimmedMarginsAsTransparent) {
    SpriteFrame* whole = load("whole.plist");
    ASSERT_NE(whole, nullptr);
    // Taken before the second load, which empties the cache and may release `whole`.
    const Color4B expected = whole->averageColor();
    SpriteFrame* trimmed = load("trimmed.plist");
    ASSERT_NE(trimmed, nullptr);
    const Color4B got = trimmed->averageColor();
    EXPECT_EQ(got.r, expected.r);
    EXPECT_EQ(got.g, expected.g);
    EXPECT_EQ(got.b, expected.b);
    EXPECT_NEAR(got.a, expected.a, 1);   // both rounded from the same sum
}

}   // namespace
