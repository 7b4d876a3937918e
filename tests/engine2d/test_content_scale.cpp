// The renderer at a content scale (pixels per design unit), on a software renderer of its own:
// fills land at the scaled place with their edges on whole pixels, clips and the off-screen
// layer cover the scaled frame, and pictures are scaled with linear filtering (a sheet's
// nearest-pixel picture too) unless the scale is 1.
#include <SDL.h>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine2d/Ref.h"
#include "engine2d/Renderer.h"
#include "engine2d/Texture.h"

using namespace e2d;

namespace {
struct Box {
    int x, y, w, h;   // pixels, origin top left
    bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// A 2 x 2 picture, black on the left and white on the right (nearest-pixel filter).
Texture* blackAndWhite() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 2; ++y) {
        px[y * s->pitch / 4] = 0xFF000000u;
        px[y * s->pitch / 4 + 1] = 0xFFFFFFFFu;
    }
    return Texture::createWithSurface(s);
}
}   // namespace

TEST(ContentScale, DesignUnitsBecomePixelsAtTheScale) {
    // A design space of 100 x 80 drawn on its pixels at the scale: 100 x 80 at 1, 150 x 120 at
    // 1.5, 200 x 160 at 2, 63 x 50 at 0.625 (a window smaller than the frame).
    //   fill     world (10, 20, 30, 40), red
    //   clip     world (60, 0, 40, 40); the whole frame filled blue inside it
    //   layer    world (90, 70, 10, 10) green, drawn in the off-screen layer
    //   picture  the black-and-white picture on world (44, 50, 2, 2)
    struct Case {
        float scale;
        Box fill, clip, layer, picture;
    };
    const Case cases[] = {
        {1, {10, 20, 30, 40}, {60, 40, 40, 40}, {90, 0, 10, 10}, {44, 28, 2, 2}},
        {1.5f, {15, 30, 45, 60}, {90, 60, 60, 60}, {135, 0, 15, 15}, {66, 42, 3, 3}},
        {2, {20, 40, 60, 80}, {120, 80, 80, 80}, {180, 0, 20, 20}, {88, 56, 4, 4}},
        {0.625f, {6, 13, 19, 25}, {37, 25, 26, 25}, {56, 0, 7, 6}, {28, 18, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        int width = int(std::lround(100 * c.scale)), height = int(std::lround(80 * c.scale));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        {
            Renderer renderer(SDL_CreateSoftwareRenderer(surface), Size(100, 80));
            renderer.setContentScale(c.scale);
            EXPECT_EQ(renderer.getContentScale(), c.scale);
            renderer.clear(Color4B(255, 255, 255, 255));
            renderer.fillRect(Rect(10, 20, 30, 40), AffineTransform(), Color4B(255, 0, 0, 255));
            renderer.pushClip(Rect(60, 0, 40, 40));
            renderer.fillRect(Rect(0, 0, 100, 80), AffineTransform(), Color4B(0, 0, 255, 255));
            renderer.popClip();
            ASSERT_TRUE(renderer.beginOffscreen());
            renderer.fillRect(Rect(90, 70, 10, 10), AffineTransform(), Color4B(0, 255, 0, 255));
            renderer.endOffscreen(255);
            Texture* picture = blackAndWhite();
            renderer.drawTexture(picture, Rect(0, 0, 2, 2), false, Rect(44, 50, 2, 2), AffineTransform(),
                                 Color3B(255, 255, 255), 255, true);
            SDL_RenderFlush(renderer.sdl());
        }
        int wrong = 0, greys = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t p = static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
                uint32_t r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (c.picture.holds(x, y)) {
                    if (r != g || g != b) ++wrong;
                    if (r > 10 && r < 245) ++greys;
                    continue;
                }
                uint32_t expected = c.fill.holds(x, y)    ? 0xFF0000
                                    : c.clip.holds(x, y)  ? 0x0000FF
                                    : c.layer.holds(x, y) ? 0x00FF00
                                                          : 0xFFFFFF;
                if (p != expected && wrong++ < 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << p;
            }
        EXPECT_EQ(wrong, 0);
        // A picture shown at its own pixels is copied; any other scale blends its two columns.
        EXPECT_EQ(greys > 0, c.scale != 1);
        SDL_FreeSurface(surface);
        AutoreleasePool::drain();
    }
}
