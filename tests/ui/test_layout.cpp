// Standard metrics, the background tiles and the shared elements of a screen.
#include <cmath>

#include "UiFixture.h"
#include "engine/BookProtocol.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Menu.h"
#include "engine2d/MenuItemSprite.h"
#include "engine2d/Sprite.h"
#include "ui/DefaultPop.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenMetrics.h"
#include "ui/UiElements.h"

namespace {

using e2d::Rect;

// Compares origin and size within 0.001, since sizes such as 300 / 7 are not exact in float. The
// EXPECT forms let all four values be reported when a box is wrong.
void expectBox(const Rect& box, float x, float y, float w, float h) {
    EXPECT_NEAR(box.origin.x, x, 1e-3);
    EXPECT_NEAR(box.origin.y, y, 1e-3);
    EXPECT_NEAR(box.size.width, w, 1e-3);
    EXPECT_NEAR(box.size.height, h, 1e-3);
}

using LayoutTest = UiTest;

// Checks the vertical stacking from the top edge down, and the centred title. In the third case a
// status height of 20 gives 300 - 20 = 280, the head bar of 60 starts at 220, and taking off the
// bottom bar of 50 leaves 170 for the content.
TEST_F(LayoutTest, MetricsFollowTheFrameWidths) {
    auto* cache = e2d::SpriteFrameCache::getInstance();
    struct Case {
        float status;
        bool bottomBar;
        float statusY, headY, contentHeight, bottom;
    };
    const Case cases[] = {
        {0, false, 300, 240, 240, 0},
        {0, true, 300, 240, 190, 50},
        {20, true, 280, 220, 170, 50},
    };
    for (const Case& c : cases) {
        ScreenMetrics m = ScreenMetrics::compute(cache, kWidth, kHeight, c.status, c.bottomBar, "default_014.png");
        EXPECT_EQ(m.statusY, c.statusY);
        EXPECT_EQ(m.headHeight, 60);
        EXPECT_EQ(m.headY, c.headY);
        EXPECT_EQ(m.returnWidth, 40);
        EXPECT_EQ(m.titleWidth, 80);
        // The title is centred in the width: (200 - 80) / 2 = 60. It does not depend on the status
        // height or the bottom bar, so it is the same in all the cases.
        EXPECT_EQ(m.titleX, 60);
        EXPECT_EQ(m.bottomBarHeight, c.bottom);
        EXPECT_EQ(m.contentHeight, c.contentHeight);
    }
    // A screen with its own title frame; the device's status height is 0.
    ScreenMetrics own = ScreenMetrics::compute(cache, true, "default_012.png");
    EXPECT_EQ(own.statusHeight, 0);
    EXPECT_EQ(own.titleWidth, 40);
    // The narrower frame moves the centred title to (200 - 40) / 2 = 80.
    EXPECT_EQ(own.titleX, 80);
}

// With no status height the strip still exists, as a layer of height 0 at y 300, and the head bar
// takes the top 60. The content lies between the bottom bar and the head bar, from 50 to 240,
// which is 190 high.
TEST_F(LayoutTest, StatusHeightZeroPutsTheHeadBarAtTheTopEdge) {
    e2d::Scene* screen = runScene();
    ScreenMetrics m = ScreenMetrics::compute(e2d::SpriteFrameCache::getInstance(), true);
    e2d::LayerColor* strip = ScreenLayout::addStatusStrip(screen, m);
    e2d::LayerColor* head = ScreenLayout::addHeadBar(screen, m);
    e2d::LayerColor* content = ScreenLayout::addContentArea(screen, m);
    expectBox(strip->getWorldBoundingBox(), 0, 300, 200, 0);
    expectBox(head->getWorldBoundingBox(), 0, 240, 200, 60);
    expectBox(content->getWorldBoundingBox(), 0, 50, 200, 190);

    // The status strip's picture is tinted cdcccc; the head picture fills the bar untinted.
    auto* stripPicture = dynamic_cast<e2d::Sprite*>(strip->getChildren().at(0));
    // The ASSERT stops the test before the null pointer would be used, should the first child not
    // be a sprite.
    ASSERT_NE(stripPicture, nullptr);
    EXPECT_EQ(stripPicture->getColor(), BookProtocol::Book_Folivra_color_cdcccc());
    auto* headPicture = dynamic_cast<e2d::Sprite*>(head->getChildren().at(0));
    ASSERT_NE(headPicture, nullptr);
    // The picture's box equals the bar's own box, so it is stretched to the bar and not left at
    // its frame size.
    expectBox(headPicture->getWorldBoundingBox(), 0, 240, 200, 60);
    EXPECT_EQ(headPicture->getColor(), e2d::Color3B::WHITE);
    EXPECT_TRUE(headPicture->getTexture()->isAntiAlias());
}

// The return button covers x 0 to 40 and the title x 60 to 140, both from y 240 to 300. Both
// callbacks raise the same counter, so the expected 2 is one hit for each button and none for the
// tap at x 170.
TEST_F(LayoutTest, ReturnButtonAndTitleSitInTheHeadBar) {
    e2d::Scene* screen = runScene();
    ScreenMetrics m = ScreenMetrics::compute(e2d::SpriteFrameCache::getInstance());
    e2d::LayerColor* head = ScreenLayout::addHeadBar(screen, m);
    int backs = 0;
    e2d::LayerColor* back = ScreenLayout::addReturnButton(head, m, [&](e2d::Ref*) { ++backs; });
    e2d::LayerColor* title = ScreenLayout::addTitleButton(head, m, "default_014.png", [&](e2d::Ref*) { ++backs; });
    expectBox(back->getWorldBoundingBox(), 0, 240, 40, 60);
    expectBox(title->getWorldBoundingBox(), 60, 240, 80, 60);
    frames(1);
    tap(20, 270);    // the return button, centred in its layer
    tap(100, 270);   // the title button
    tap(170, 270);   // nothing there
    EXPECT_EQ(backs, 2);
}

// Gives the content area two children and checks that the placeholder takes their place, centred
// and with a pulsing opacity.
TEST_F(LayoutTest, PlaceholderReplacesTheContent) {
    e2d::Scene* screen = runScene();
    ScreenMetrics m = ScreenMetrics::compute(e2d::SpriteFrameCache::getInstance(), true);
    e2d::LayerColor* content = ScreenLayout::addContentArea(screen, m);
    content->addChild(e2d::Node::create());
    content->addChild(e2d::Node::create());
    ScreenLayout::showPlaceholder(content);
    ASSERT_EQ(content->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<e2d::Sprite*>(content->getChildren()[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getSpriteFrameName(), "default_006.png");
    // The content area is 200 x 190 from y 50, so its middle is (100, 145); half of the 30 x 30
    // picture back from there is (85, 130).
    expectBox(picture->getWorldBoundingBox(), 85, 130, 30, 30);   // natural size, centred

    // It breathes: faintest half a pulse in, full again after a whole one.
    const int pulse = int(std::lround(ScreenLayout::kPlaceholderPulse * 60));
    std::vector<int> opacities;
    for (int step = 0; step < 4; ++step) {
        // Samples the opacity at about a quarter, half, three quarters and the whole of a pulse.
        // The integer division can leave the last sample up to three frames short, so the checks
        // below allow a small margin instead of asking for exactly 255.
        frames(pulse / 4);
        opacities.push_back(picture->getOpacity());
    }
    EXPECT_LT(opacities[0], 255);
    EXPECT_NEAR(opacities[1], ScreenLayout::kPlaceholderLow, 3);
    EXPECT_GT(opacities[2], opacities[1]);
    EXPECT_GE(opacities[3], 250);
}

// Checks the number of tiles and the place of the last one. The tile count is rounded down and the
// tiles are stretched to close the gap: seven rows of 40 would cover only 280 of 300, so each is
// made about 42.86 high.
TEST_F(LayoutTest, BackgroundTilesCoverTheScreen) {
    DefaultPop* pop = DefaultPop::create_defaultPop_node();
    ASSERT_NE(pop, nullptr);
    // 200 / 50 = 4 columns, 300 / 40 = 7.5 -> 7 rows of 300 / 7.
    EXPECT_EQ(pop->columns(), 4);
    EXPECT_EQ(pop->rows(), 7);
    ASSERT_EQ(pop->getChildrenCount(), 28u);
    float th = 300.0f / 7;
    // The last of the 28 children is the tile in column 3 and row 6, counted from 0, so it starts
    // at x 3 * 50 = 150 and ends at the top right corner.
    e2d::Node* last = pop->getChildren().back();
    expectBox(last->getBoundingBox(), 150, 6 * th, 50, th);
    auto* tile = dynamic_cast<e2d::Sprite*>(last->getChildren().at(0));
    ASSERT_NE(tile, nullptr);
    // The sprite's box is relative to its own tile node, hence the origin 0, 0; its height shows
    // that the 40 high frame was stretched to the row.
    expectBox(tile->getBoundingBox(), 0, 0, 50, th);
    EXPECT_EQ(tile->getColor(), BookProtocol::Book_Folivra_color_f4f4f4());
}

// One direction without room is enough to leave the background empty: 250 x 40 gives 0 columns, 50
// x 301 gives 0 rows, 201 x 301 neither. The node itself is still made, so callers get an empty
// background and not null.
TEST_F(LayoutTest, FrameLargerThanTheScreenGivesNoTiles) {
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{250, 40}, Case{50, 301}, Case{201, 301}}) {
        addFrame("default_001.png", c.w, c.h);   // replaces the tile frame
        DefaultPop* pop = DefaultPop::create_defaultPop_node();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->getChildrenCount(), 0u) << c.w << "x" << c.h;
    }
    // The edges of the count: a tile size of 0 answers 0 instead of dividing by it, an exact fit
    // counts as one, and 299.5 over 300 is rounded down and not to the nearest.
    EXPECT_EQ(DefaultPop::tileCount(300, 0), 0);
    EXPECT_EQ(DefaultPop::tileCount(300, 300), 1);
    EXPECT_EQ(DefaultPop::tileCount(299.5f, 300), 0);
}

// The button is a menu with a single item, whose normal and pressed pictures share one frame. Only
// the tint tells them apart, so a button needs no second picture.
TEST_F(LayoutTest, ButtonIsTwoSpritesOfOneFramePressedOneTinted) {
    e2d::LayerColor* layer = UiElements::layer(100, 60, 10, 20);
    e2d::Color3B grey = BookProtocol::Book_Folivra_color_c1c1c1();
    e2d::Menu* menu = UiElements::addButton(
        layer, "default_008.png", [](e2d::Ref*) {}, grey);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    auto* item = dynamic_cast<e2d::MenuItemSprite*>(menu->getChildren()[0]);
    ASSERT_NE(item, nullptr);
    auto* normal = dynamic_cast<e2d::Sprite*>(item->getNormalImage());
    auto* pressed = dynamic_cast<e2d::Sprite*>(item->getSelectedImage());
    ASSERT_TRUE(normal && pressed);
    EXPECT_EQ(normal->getSpriteFrameName(), "default_008.png");
    EXPECT_EQ(pressed->getSpriteFrameName(), "default_008.png");
    EXPECT_EQ(normal->getColor(), e2d::Color3B::WHITE);
    EXPECT_EQ(pressed->getColor(), grey);
    EXPECT_TRUE(normal->getTexture()->isAntiAlias());
    // The layer is 100 x 60 at (10, 20), so a 40 x 40 item has (100 - 40) / 2 = 30 to its left and
    // (60 - 40) / 2 = 10 below it.
    expectBox(item->getWorldBoundingBox(), 10 + 30, 20 + 10, 40, 40);   // centred in the layer

    // The dimming layer takes no size from the caller; it covers the whole 200 x 300 view at
    // opacity 150 of 255, so the screen stays visible beneath.
    e2d::LayerColor* dim = UiElements::dimLayer();
    EXPECT_EQ(dim->getOpacity(), 150);
    expectBox(dim->getWorldBoundingBox(), 0, 0, 200, 300);
}

}   // namespace
