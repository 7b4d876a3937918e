// Pixels of the headless surface: a tinted sprite from an image file, a sprite from a sheet
// frame, a colour layer with opacity 150 over white, and a Chinese label. Missing pictures
// warn once and draw nothing; a sheet's picture is read when one of its frames is first drawn.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "engine2d/DefaultFont.h"
#include "engine2d/Label.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Renderer.h"
#include "engine2d/Sprite.h"
#include "engine2d/SpriteFrame.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/Texture.h"
#include "engine2d/TransitionScene.h"
#include "tests/support/TempDir.h"

using namespace e2d;
namespace fs = std::filesystem;

namespace {
// A PNG of w x h filled by columns: the left half one colour, the right half another.
std::string writeImage(const fs::path& path, int w, int h, SDL_Color left, SDL_Color right) {
    // A fixed format with an alpha channel, so that translucent colours reach the file; the
    // colours are packed through the surface's own format to match its channel order.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The right half takes what is left after the integer division, so an odd width is still
    // filled: 5 columns split into 2 and 3. Callers that want one plain colour pass it twice.
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    // Filling writes the alpha as given and does not blend, so the file holds exactly the colour
    // asked for.
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path.string();
}

// Allows 2 levels of difference per channel for rounding in the blending. Alpha is not compared.
void expectColor(const Color4B& got, int r, int g, int b, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(got.r, r, 2);
    EXPECT_NEAR(got.g, g, 2);
    EXPECT_NEAR(got.b, b, 2);
}
}   // namespace

class RenderTest : public EngineTest {
protected:
    // World point (y up) -> pixel of the last frame.
    Color4B at(int x, int y) { return view_->readPixel(x, height() - 1 - y); }
    support::TempDir folder_{"render"};
    // Refers into `folder_` and so has to be declared after it: members are initialised in the
    // order of their declaration.
    const fs::path& dir_ = folder_.path();
};

TEST_F(RenderTest, TintedSpriteDimLayerAndChineseLabel) {
    std::string image = writeImage(dir_ / "grey.png", 4, 4, {200, 200, 200, 255}, {200, 200, 200, 255});
    Scene* scene = run(Scene::create());
    // The white ground makes the dimming measurable; over the black clear colour a black layer
    // would change nothing.
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));

    Sprite* sprite = Sprite::create(image);
    ASSERT_EQ(sprite->getContentSize(), Size(4, 4));
    sprite->getTexture()->setAntiAliasTexParameters();
    sprite->setScale(10);
    sprite->setPosition(30, 250);   // centred: covers 10..50 x 230..270
    // Tinting multiplies each channel: 200 * 255 / 255 = 200, 200 * 0 = 0 and 200 * 128 / 255 =
    // 100.
    sprite->setColor(Color3B(255, 0, 128));
    scene->addChild(sprite);

    // Black at opacity 150 leaves 255 * (1 - 150 / 255) = 105 of the white beneath.
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 150), 100, 50);
    dim->setPosition(100, 200);   // covers 100..200 x 200..250
    scene->addChild(dim);

    Label* label = Label::createWithTTF("书", e2d::kDefaultFontPath, 60);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(20, 20);
    scene->addChild(label);
    // `at` reads the last frame drawn, so the scene has to be complete before this call.
    frames(1);

    expectColor(at(30, 250), 200, 0, 100, "sprite: grey tinted by (255,0,128)");
    expectColor(at(5, 250), 255, 255, 255, "beside the sprite");
    expectColor(at(150, 225), 105, 105, 105, "white under black at 150/255");
    expectColor(at(150, 260), 255, 255, 255, "above the dim layer");

    // The glyph leaves red pixels inside the label's box and nothing outside it.
    Rect box = label->getBoundingBox();
    int red = 0, outside = 0;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < 100; ++x) {
            Color4B c = at(x, y);
            // Demands nearly pure red, so the pale pixels where the glyph's edge blends into the
            // white do not count as its body.
            bool isRed = c.r > 200 && c.g < 60 && c.b < 60;
            bool inside = box.containsPoint(Vec2(float(x), float(y)));
            if (isRed && inside) ++red;
            // Counts any tint at all: green drops below 250 as soon as a little red covers the
            // white. The limits x < 100 and y < 200 leave out the dim layer and the sprite, so
            // only the label could cause a hit.
            if (c.g < 250 && !inside && y < 200) ++outside;
        }
    EXPECT_GT(red, 150);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, TextSitsAtTheTopOfAFixedHeightAndAlignsHorizontally) {
    struct Case {
        const char* what;
        TextHAlignment h;
        float minX, maxX;   // where the glyphs may be, world x
    };
    // The windows are 70 wide and overlap by 5 at most, so text aligned the wrong way falls
    // outside the one of its case.
    const Case cases[] = {
        {"left", TextHAlignment::LEFT, 0, 70},
        {"centre", TextHAlignment::CENTER, 65, 135},
        {"right", TextHAlignment::RIGHT, 130, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the previous case's scene; it comes before the new nodes are created because
        // it also drains the pool that holds them.
        Director::getInstance()->purgeScenes();
        Scene* scene = run(Scene::create());
        Label* label = Label::createWithTTF("书", e2d::kDefaultFontPath, 60, Size(200, 250), c.h);
        label->setAnchorPoint(Vec2(0, 0));
        scene->addChild(label);   // covers 0..200 x 0..250
        frames(1);
        float lh = label->getLineHeight();
        int lit = 0, misplaced = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                // There is no background here, so whatever is bright belongs to the text.
                if (at(x, y).r < 128) continue;
                ++lit;
                // World y points up, so the top of the box is 250 and the first line fills the
                // strip from 250 - lh to 250. Text centred vertically or set at the bottom would
                // be counted as misplaced.
                if (y < 250 - lh || y > 250 || x < c.minX || x > c.maxX) ++misplaced;
            }
        EXPECT_GT(lit, 150);
        EXPECT_EQ(misplaced, 0);
    }
}

TEST_F(RenderTest, SheetFrameShowsItsRectangle) {
    // Columns 0 to 3 are blue and 4 to 7 green, which the frames of the sheet below pick out by
    // their x.
    writeImage(dir_ / "sheet.png", 8, 4, {0, 0, 255, 255}, {0, 255, 0, 255});
    // The trimmed entry holds a 4x4 piece of an 8x8 picture. Its offset is measured from centre to
    // centre with y up, so {2,2} moves the piece into the top-right quarter.
    std::ofstream(dir_ / "sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>blue.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>rotated</key><false/></dict>
    <key>green.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string><key>rotated</key><false/>
      <key>sourceSize</key><string>{4,4}</string></dict>
    <key>trimmed.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string>
      <key>offset</key><string>{2,2}</string><key>sourceSize</key><string>{8,8}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string><key>size</key><string>{8,4}</string></dict>
</dict></plist>)";
    auto* cache = SpriteFrameCache::getInstance();
    std::string plist = (dir_ / "sheet.plist").string();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(plist));
    ASSERT_NE(cache->getSpriteFrameByName("green.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("green.png")->getOriginalSize(), Size(4, 4));

    Scene* scene = run(Scene::create());
    Sprite* green = Sprite::createWithSpriteFrameName("green.png");
    green->setScale(10);
    green->setPosition(50, 50);
    scene->addChild(green);
    // Starts out as the green frame and is switched afterwards, so blue pixels prove that the
    // change of frame reaches the drawing.
    Sprite* blue = Sprite::createWithSpriteFrameName("green.png");
    blue->setSpriteFrame("blue.png");
    blue->setScale(10);
    blue->setPosition(150, 50);
    scene->addChild(blue);
    // Trimmed: 4x4 of green in the top-right quarter of an 8x8 picture.
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    EXPECT_EQ(trimmed->getContentSize(), Size(8, 8));
    trimmed->setScale(10);
    // The full 8x8 size counts for placing, not the trimmed 4x4. Scaled by 10, the green piece
    // covers 100..140 x 200..240, with (120, 220) at its centre.
    trimmed->setPosition(100, 200);   // covers 60..140 x 160..240
    scene->addChild(trimmed);
    frames(1);
    expectColor(at(120, 220), 0, 255, 0, "trimmed: top-right quarter");
    expectColor(at(80, 180), 0, 0, 0, "trimmed: bottom-left quarter is empty");
    expectColor(at(50, 50), 0, 255, 0, "green frame");
    expectColor(at(150, 50), 0, 0, 255, "blue frame");
    EXPECT_EQ(blue->getSpriteFrameName(), "blue.png");

    // Takes the sheet's names out of the cache, using the same path it was added with. Sprites
    // made earlier have to go on drawing.
    cache->removeSpriteFramesFromFile(plist);
    EXPECT_EQ(cache->getSpriteFrameByName("green.png"), nullptr);
    frames(1);   // the sprites keep their own texture reference
    expectColor(at(50, 50), 0, 255, 0, "after the sheet was removed");
}

TEST_F(RenderTest, SheetPictureIsReadAtTheFirstDrawOfOneOfItsFrames) {
    const std::string sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>%s.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>%s.png</string></dict>
</dict></plist>)";
    // Writes a sheet whose single frame and picture are both called after `name`, and returns its
    // path. Calling it again writes the same text and gives the same path, which is how the
    // removal at the end names the sheets.
    auto plist = [&](const std::string& name) {
        std::string text = sheet;
        // Replaces every placeholder, not just the first, as the text has two. The loop ends
        // because the names put in contain no placeholder themselves.
        for (size_t at; (at = text.find("%s")) != std::string::npos;) text.replace(at, 2, name);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before anyone is given its path.
        std::ofstream(dir_ / (name + ".plist")) << text;
        return (dir_ / (name + ".plist")).string();
    };
    writeImage(dir_ / "whole.png", 8, 4, {0, 0, 255, 255}, {0, 255, 0, 255});
    // A picture cut off after its header: its size is known, its pixels are not.
    std::string bytes = (std::stringstream() << std::ifstream(dir_ / "whole.png", std::ios::binary).rdbuf()).str();
    // 40 bytes take in the 8-byte PNG signature and the 25-byte header chunk with width and
    // height, then stop 7 bytes into the next chunk, before any pixel data.
    std::ofstream(dir_ / "cut.png", std::ios::binary) << bytes.substr(0, 40);
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(plist("whole")));
    // Loading succeeds even for the cut picture, since checking the frames takes only the size of
    // the texture.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(plist("cut")));

    Scene* scene = run(Scene::create());
    Sprite* whole = Sprite::createWithSpriteFrameName("whole.png");
    Sprite* cut = Sprite::createWithSpriteFrameName("cut.png");
    for (Sprite* s : {whole, cut}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size(4, 4));
        // The width of the whole picture, known from its header alone, while the sprite's own size
        // comes from the frame.
        EXPECT_EQ(s->getTexture()->getPixelsWide(), 8);
        EXPECT_FALSE(s->getTexture()->isDecoded()) << "not read before it is drawn";
        s->setScale(10);
        scene->addChild(s);
    }
    whole->setPosition(50, 50);
    cut->setPosition(150, 50);
    testing::internal::CaptureStderr();
    // Two frames, so that a warning repeated at each draw would show up as a second mention.
    frames(2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(whole->getTexture()->isDecoded());
    expectColor(at(50, 50), 0, 255, 0, "the frame of the read sheet");
    expectColor(at(150, 50), 0, 0, 0, "nothing from the unreadable one");
    size_t first = err.find("cut.png");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(err.find("cut.png", first + 1), std::string::npos) << "warned once";
    // The cache is a single instance that outlives the test, so the names are taken out again for
    // whatever runs next.
    cache->removeSpriteFramesFromFile(plist("whole"));
    cache->removeSpriteFramesFromFile(plist("cut"));
}

// A sheet is outside data: frames that do not fit the texture, or that carry sizes no picture
// has, are skipped with a warning (they would reach float-to-int conversions while drawing);
// every other frame of the sheet loads and draws.
TEST_F(RenderTest, SheetFramesOutsideTheTextureAreSkipped) {
    writeImage(dir_ / "checked.png", 8, 4, {0, 0, 255, 255}, {0, 255, 0, 255});
    struct Case {
        const char* name;
        const char* entries;
        bool loads;
    };
    // The texture is 8x4. "edge.png" just fits, as 7.5 + 0.5 = 8 and 3 + 1 = 4; "wide.png" ends at
    // 9 and "tall.png" at 5. A rotated frame takes up its size with the sides swapped: {4,2} at x
    // 6 needs 2 x 4 and fits, {8,4} would need a height of 8. The source width 1e39 is beyond the
    // range of a float.
    const Case cases[] = {
        {"whole.png", "<key>frame</key><string>{{0,0},{8,4}}</string>", true},
        {"edge.png", "<key>frame</key><string>{{7.5,3},{0.5,1}}</string>", true},
        {"turned.png", "<key>frame</key><string>{{6,0},{4,2}}</string><key>rotated</key><true/>", true},
        {"trimmed.png",
         "<key>frame</key><string>{{4,0},{4,4}}</string><key>offset</key><string>{-2,2}</string>"
         "<key>sourceSize</key><string>{8,8}</string>",
         true},
        {"huge.png", "<key>frame</key><string>{{1e30,1e30},{3e38,3e38}}</string>", false},
        {"wide.png", "<key>frame</key><string>{{4,0},{5,4}}</string>", false},
        {"tall.png", "<key>frame</key><string>{{0,1},{4,4}}</string>", false},
        {"negative.png", "<key>frame</key><string>{{-1,0},{2,2}}</string>", false},
        {"empty-negative.png", "<key>frame</key><string>{{2,0},{-2,2}}</string>", false},
        {"nan.png", "<key>frame</key><string>{{-nan,0},{2,2}}</string>", false},
        {"infinite.png", "<key>frame</key><string>{{0,0},{+inf,2}}</string>", false},
        {"turned-too-tall.png", "<key>frame</key><string>{{0,0},{8,4}}</string><key>rotated</key><true/>", false},
        {"huge-source.png",
         "<key>frame</key><string>{{0,0},{2,2}}</string><key>sourceSize</key><string>{1e39,4}</string>", false},
        {"negative-source.png",
         "<key>frame</key><string>{{0,0},{2,2}}</string><key>sourceSize</key><string>{-4,4}</string>", false},
        {"huge-offset.png", "<key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key><string>{0,3e9}</string>",
         false},
    };
    std::string entries;
    for (const Case& c : cases) entries += std::string("<key>") + c.name + "</key><dict>" + c.entries + "</dict>\n";
    std::ofstream(dir_ / "checked.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>)"
                                          << entries << R"(</dict>
  <key>metadata</key><dict><key>textureFileName</key><string>checked.png</string></dict>
</dict></plist>)";
    auto* cache = SpriteFrameCache::getInstance();
    const std::string plist = (dir_ / "checked.plist").string();
    testing::internal::CaptureStderr();
    // Skipping single frames does not fail the sheet, so the result is still true.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(plist));
    std::string err = testing::internal::GetCapturedStderr();
    Scene* scene = run(Scene::create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cache->getSpriteFrameByName(c.name) != nullptr, c.loads);
        // Looks for the name in quotes because one name can be the tail of another: "negative.png"
        // is also found in "empty-negative.png". Frames that load must not be mentioned at all.
        EXPECT_EQ(err.find(std::string("'") + c.name + "'") != std::string::npos, !c.loads);
        // Puts each accepted frame in the scene, so the fractional, turned and trimmed ones go
        // through drawing too. They stay small at the origin, away from the pixels read below.
        if (c.loads) scene->addChild(Sprite::createWithSpriteFrameName(c.name));
    }
    Sprite* whole = Sprite::createWithSpriteFrameName("whole.png");
    whole->setScale(10);
    // 8x4 scaled by 10 covers 60..140 x 130..170, so 80 and 120 are the middles of the two halves.
    whole->setPosition(100, 150);
    scene->addChild(whole);
    frames(1);
    expectColor(at(80, 150), 0, 0, 255, "left half of the whole texture");
    expectColor(at(120, 150), 0, 255, 0, "right half");
    cache->removeSpriteFramesFromFile(plist);
}

// The opacity test of a texture region clamps the region to the picture first, however far
// outside it lies.
TEST_F(RenderTest, RegionOpacityOfRectanglesBeyondThePicture) {
    Texture* texture = Texture::createWithFile(writeImage(dir_ / "opaque.png", 8, 4, {1, 2, 3, 255}, {4, 5, 6, 128}));
    ASSERT_NE(texture, nullptr);
    struct Case {
        Rect rect;
        bool opaque;
    };
    const float nan = std::nanf("");
    // The first rectangle is cut down to columns 0 to 4 over the full height, all with alpha 255.
    // One that keeps a column of the right half meets alpha 128 and is not opaque. Where nothing
    // of the picture is left, or the numbers are NaN, the answer is false and not true for want of
    // a translucent pixel.
    const Case cases[] = {
        {Rect(0, -1e30f, 4, 3e38f), true},             // the left, opaque half
        {Rect(-1e30f, -1e30f, 3e38f, 3e38f), false},   // all of it
        {Rect(4, 0, 1e30f, 1e30f), false},             // the right, translucent half
        {Rect(1e30f, 0, 4, 4), false},                 // nothing of the picture
        {Rect(-3e38f, 0, 4, 4), false},
        {Rect(nan, nan, nan, nan), false},
        {Rect(0, 0, 4, 4), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texture->isRegionOpaque(c.rect), c.opaque) << c.rect.origin.x << "," << c.rect.size.width;
}

TEST_F(RenderTest, TransparencyBlendsOverWhatIsBeneath) {
    struct Case {
        const char* what;
        uint8_t imageAlpha, opacity;
        int expected;   // grey level of black drawn over white
    };
    // Picture alpha and opacity multiply. For the last case 128 * 128 / 255 is about 64, which
    // leaves 255 - 64 = 191 of the white; opacity 100 alone leaves 255 - 100 = 155.
    const Case cases[] = {
        {"opaque picture, full opacity", 255, 255, 0},
        {"opaque picture, opacity 100", 255, 100, 155},
        {"half-transparent picture", 128, 255, 127},
        {"half-transparent picture, opacity 128", 128, 128, 191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::getInstance()->purgeScenes();
        // Names the file after its alpha, so one path never stands for two different pictures; the
        // two cases with equal alpha write the same pixels again.
        std::string name = std::to_string(c.imageAlpha);
        name += ".png";
        std::string image = writeImage(dir_ / name, 2, 2, {0, 0, 0, c.imageAlpha}, {0, 0, 0, c.imageAlpha});
        Scene* scene = run(Scene::create());
        scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
        Sprite* sprite = Sprite::create(image);
        sprite->setScale(20);
        sprite->setPosition(100, 100);
        sprite->setOpacity(c.opacity);
        scene->addChild(sprite);
        frames(1);
        expectColor(at(100, 100), c.expected, c.expected, c.expected, c.what);
    }
}

TEST_F(RenderTest, AFadedCopyLeavesThePictureAsItWasForTheNextDraw) {
    std::string image = writeImage(dir_ / "half.png", 4, 4, {255, 255, 255, 128}, {255, 255, 255, 128});
    Scene* scene = run(Scene::create());
    // The same half-transparent picture drawn faded at its own size, then tinted red (a
    // picture made from it, blended at full opacity).
    Sprite* faded = Sprite::create(image);
    // White at alpha 128 and opacity 60 gives 255 * (128 / 255) * (60 / 255), about 30, over
    // black.
    faded->setOpacity(60);
    faded->setPosition(50, 50);
    Sprite* red = Sprite::create(image);
    red->setColor(Color3B(255, 0, 0));
    red->setPosition(150, 50);
    // The faded sprite is drawn first, so an opacity left behind on the shared picture would
    // darken the red one below its expected 128.
    scene->addChild(faded);
    scene->addChild(red);
    frames(1);
    expectColor(at(50, 50), 30, 30, 30, "white at alpha 128 and opacity 60 over black");
    expectColor(at(150, 50), 128, 0, 0, "the tinted copy at alpha 128");
}

namespace {
// Clips its subtree to its own rectangle, as a scrolling view does.
class ClipNode : public Node {
public:
    static ClipNode* make(float w, float h) {
        auto* n = new ClipNode();
        n->init();
        n->setContentSize(Size(w, h));
        // Hands the new node to the pool as the engine's own `create` functions do; a parent has
        // to take it before the pool is next drained.
        n->autorelease();
        return n;
    }
    void visit(Renderer& r, const AffineTransform& parentToWorld) override {
        // Finds the node's rectangle in the world from two opposite corners. That is enough for a
        // node that is moved or scaled up or down, but a turned one would need all four corners.
        AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
        Vec2 a = world.apply(Vec2()), b = world.apply(Vec2(getContentSize().width, getContentSize().height));
        r.pushClip(Rect(a.x, a.y, b.x - a.x, b.y - a.y));
        // Passes the parent's transform on, not `world`: the base method takes the same argument
        // as this one and adds the node's own transform, which would otherwise count twice. The
        // clip has to be popped afterwards, or later siblings would be cut as well.
        Node::visit(r, parentToWorld);
        r.popClip();
    }
};
}   // namespace

TEST_F(RenderTest, ClipRectangleKeepsDrawingInside) {
    Scene* scene = run(Scene::create());
    ClipNode* clip = ClipNode::make(100, 100);
    clip->setPosition(50, 50);   // clips to 50..150 x 50..150
    // Placed at (-50, -50) in the clip node, it starts at the world's origin and covers the whole
    // surface, so a black pixel can only be the work of the clip.
    LayerColor* big = LayerColor::create(Color4B(0, 255, 0, 255), 300, 300);
    big->setPosition(-50, -50);
    clip->addChild(big);
    scene->addChild(clip);
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 20, 20));   // after the clip: not clipped
    frames(1);
    expectColor(at(100, 100), 0, 255, 0, "inside");
    // The clip includes its lower bounds and leaves out its upper ones: pixels 50 to 149 are
    // drawn, while 49 and 150 stay black.
    expectColor(at(49, 100), 0, 0, 0, "left of the clip");
    expectColor(at(100, 150), 0, 0, 0, "above the clip");
    expectColor(at(150, 100), 0, 0, 0, "right of the clip");
    expectColor(at(149, 149), 0, 255, 0, "last pixel inside");
    expectColor(at(50, 50), 0, 255, 0, "first pixel inside");
    expectColor(at(10, 10), 255, 0, 0, "drawn after the clip was popped");
}

TEST_F(RenderTest, CrossFadeBlendsTheScenesHalfWay) {
    Scene* old = run(Scene::create());
    old->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    Director::getInstance()->replaceScene(TransitionCrossFade::create(1.0f, next));
    // 30 frames are half of the one-second fade, where each scene contributes half of its 255.
    frames(30);
    expectColor(at(100, 150), 127, 0, 128, "half red, half blue");
    // Makes 61 frames in all, one more than the fade lasts, so the transition has handed over to
    // the new scene.
    frames(31);
    expectColor(at(100, 150), 0, 0, 255, "the new scene alone");
}

TEST_F(RenderTest, RotatedFrameIsTurnedBack) {
    // A 4x2 picture, red on the left and blue on the right, stored turned 90° clockwise as a
    // 2x4 region: red in the top rows, blue in the bottom rows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect top{0, 0, 2, 2}, bottom{0, 2, 2, 2};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    IMG_SavePNG(s, (dir_ / "turned.png").c_str());
    SDL_FreeSurface(s);
    // The frame gives the size of the upright picture, {4,2}, although the region stored in the
    // file is 2 wide and 4 high.
    std::ofstream(dir_ / "turned.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>wide.png</key><dict><key>frame</key><string>{{0,0},{4,2}}</string><key>rotated</key><true/></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>turned.png</string><key>size</key><string>{2,4}</string></dict>
</dict></plist>)";
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile((dir_ / "turned.plist").string()));
    Scene* scene = run(Scene::create());
    Sprite* wide = Sprite::createWithSpriteFrameName("wide.png");
    EXPECT_EQ(wide->getContentSize(), Size(4, 2));
    wide->setScale(20);   // 80 x 40 around (100, 150)
    wide->setPosition(100, 150);
    scene->addChild(wide);
    frames(1);
    expectColor(at(75, 150), 255, 0, 0, "left half");
    expectColor(at(125, 150), 0, 0, 255, "right half");
    // The upright sprite ends at y = 170. Drawn without turning it back, it would be 40 x 80,
    // reach up to 190 and colour this pixel.
    expectColor(at(100, 175), 0, 0, 0, "above: nothing");
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile((dir_ / "turned.plist").string());
}

TEST_F(RenderTest, MissingPicturesWarnOnceAndDrawNothing) {
    testing::internal::CaptureStderr();
    Scene* scene = run(Scene::create());
    // Asks for the same missing names three times, so a warning given per request would be found
    // more than once.
    for (int i = 0; i < 3; ++i) {
        Sprite* a = Sprite::createWithSpriteFrameName("no_such_frame.png");
        Sprite* b = Sprite::create((dir_ / "no_such_image.png").string());
        // A missing picture still yields a usable sprite, of size zero and with a texture that can
        // be called, so callers need no null check.
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->getContentSize(), Size(0, 0));
        EXPECT_EQ(b->getContentSize(), Size(0, 0));
        a->getTexture()->setAntiAliasTexParameters();   // the shared empty texture
        scene->addChild(a);
        scene->addChild(b);
    }
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile((dir_ / "no_sheet.plist").string()));
    // The repeat has to fail as well, but without a second warning.
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile((dir_ / "no_sheet.plist").string()));
    // Drawn while the error output is still being captured, so a warning given only at drawing
    // time would count too.
    frames(1);
    std::string err = testing::internal::GetCapturedStderr();
    for (const char* name : {"no_such_frame.png", "no_such_image.png", "no_sheet.plist"}) {
        SCOPED_TRACE(name);
        size_t first = err.find(name);
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(err.find(name, first + 1), std::string::npos);
    }
    expectColor(at(100, 150), 0, 0, 0, "nothing drawn over the clear colour");
}

// Tiles of fractional size (a background of n columns over a width that n does not divide)
// meet edge to edge: no pixel between them keeps the colour beneath.
TEST_F(RenderTest, FractionalTilesMeetWithoutSeams) {
    std::string image = writeImage(dir_ / "white.png", 8, 8, {255, 255, 255, 255}, {255, 255, 255, 255});
    Scene* scene = run(Scene::create());
    // Black beneath white tiles, so a gap or a half-covered edge shows up as a darker pixel.
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    const int columns = 7, rows = 3;
    const float tw = 200.0f / columns, th = 200.0f / rows;   // 28.571 x 66.667
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            Sprite* tile = Sprite::create(image);
            tile->getTexture()->setAntiAliasTexParameters();
            tile->setAnchorPoint(Vec2(0, 0));
            // Edges fall within pixels: the first tile ends at 28.571, where the second begins, so
            // both have a share in column 28 and it must still come out white.
            tile->setPosition(i * tw, 50 + j * th);
            // Scales the 8 x 8 picture to the tile's size, 28.571 / 8 = 3.571 across and 66.667 /
            // 8 = 8.333 up.
            tile->setScale(tw / 8, th / 8);
            scene->addChild(tile);
        }
    frames(1);
    int dark = 0;
    // The tiles cover y from 50 to 250. The outermost rows are left out, as they border on the
    // black ground and not on another tile.
    for (int x = 0; x < 200; ++x)
        for (int y = 51; y < 249; ++y)
            if (at(x, y).r < 250) ++dark;
    EXPECT_EQ(dark, 0);
    expectColor(at(100, 20), 0, 0, 0, "below the tiles");
}
