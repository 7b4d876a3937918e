// The frame in a window of any shape: one scale both ways (aspect kept), centred, bars on the
// two sides left over; window points back to world points through the same fit.
#include <gtest/gtest.h>

#include "engine2d/ViewFit.h"

using namespace e2d;

TEST(ViewFit, ScalesToFitKeepingTheAspectAndCentres) {
    struct Case {
        Size frame, drawable;
        float scale;
        Rect viewport;
        bool letterboxed;
    };
    const Case cases[] = {
        {{720, 1280}, {720, 1280}, 1.0f, {0, 0, 720, 1280}, false},         // native
        {{720, 1280}, {1280, 800}, 0.625f, {415, 0, 450, 800}, true},       // landscape display: bars left and right
        {{720, 1280}, {450, 800}, 0.625f, {0, 0, 450, 800}, false},         // the window scaled down to fit
        {{720, 1280}, {1920, 1080}, 0.84375f, {656, 0, 608, 1080}, true},   // full screen on a 1080p display
        {{720, 1280}, {720, 1600}, 1.0f, {0, 160, 720, 1280}, true},        // taller: bars above and below
        {{720, 1280}, {1080, 1920}, 1.5f, {0, 0, 1080, 1920}, false},       // a window larger than the frame
        {{720, 1280}, {2880, 5120}, 4.0f, {0, 0, 2880, 5120}, false},       // HiDPI: drawn at the real density
        {{1536, 2048}, {1001, 1001}, 1001.0f / 2048, {125, 0, 751, 1001}, true},   // whole pixels, rounded
        {{720, 1280}, {0, 0}, 1.0f, {0, 0, 720, 1280}, false},                     // minimised: nothing to fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawable.width << "x" << c.drawable.height);
        ViewFit fit = ViewFit::showAll(c.frame, c.drawable);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_FLOAT_EQ(fit.viewport.origin.x, c.viewport.origin.x);
        EXPECT_FLOAT_EQ(fit.viewport.origin.y, c.viewport.origin.y);
        EXPECT_FLOAT_EQ(fit.viewport.size.width, c.viewport.size.width);
        EXPECT_FLOAT_EQ(fit.viewport.size.height, c.viewport.size.height);
        EXPECT_EQ(fit.isLetterboxed(c.drawable), c.letterboxed);
        // The aspect is kept to the rounding of one pixel.
        if (c.drawable.width > 0) {
            EXPECT_NEAR(fit.viewport.size.width / fit.viewport.size.height, c.frame.width / c.frame.height,
                        1.0f / fit.viewport.size.height);
        }
    }
}

TEST(ViewFit, WindowPointsMapToTheFrameAndBack) {
    struct Case {
        Size drawable;
        float density;   // drawable pixels per window unit
        Vec2 window, world;
    };
    const Case cases[] = {
        {{720, 1280}, 1, {0, 0}, {0, 1280}},         // top left of the window = top left of the frame
        {{1280, 800}, 1, {415, 800}, {0, 0}},        // bottom left corner of the letterboxed frame
        {{1280, 800}, 1, {640, 400}, {360, 640}},    // the centre stays the centre
        {{1280, 800}, 1, {100, 400}, {-504, 640}},   // on the left bar: outside the frame
        {{2560, 1600}, 2, {640, 400}, {360, 640}},   // HiDPI: window units are two pixels
        {{2560, 1600}, 2, {415, 0}, {0, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawable.width << " at " << c.window.x << "," << c.window.y);
        ViewFit fit = ViewFit::showAll(Size(720, 1280), c.drawable);
        Vec2 world = fit.toWorld(c.window, c.density, 1280);
        EXPECT_NEAR(world.x, c.world.x, 0.01f);
        EXPECT_NEAR(world.y, c.world.y, 0.01f);
        Vec2 back = fit.toWindow(world, c.density, 1280);
        EXPECT_NEAR(back.x, c.window.x, 0.01f);
        EXPECT_NEAR(back.y, c.window.y, 0.01f);
    }
}
