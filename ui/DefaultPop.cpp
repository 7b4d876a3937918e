// The tiled screen background.
#include "ui/DefaultPop.h"

#include <cmath>

#include "engine/BookProtocol.h"
#include "engine2d/Director.h"
#include "engine2d/SpriteFrame.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/AppProtocol.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/UiElements.h"

namespace {
// Covers the visible screen with a grid of stretched, tinted copies of one frame and gives the
// letterbox bars a matching colour. Initialising sizes the node and then draws the grid: tileCount
// fixes the columns and rows, and the tiles share out the visible size so that no strip is left
// over. pageColour and showPageColour need no DefaultPop object, so other screens can use them
// with their own frame and tint.
constexpr const char* kTile = DefaultFrames::kWhite;
}

DefaultPop* DefaultPop::create_defaultPop_node() {
    return ScreenFactory::create<DefaultPop>([](DefaultPop* pop) { return pop->init_defaultPop(); });
}

bool DefaultPop::init_defaultPop() {
    if (!init()) return false;
    setAnchorPoint(e2d::Vec2(0, 0));
    setContentSize(e2d::Director::getInstance()->getVisibleSize());
    draw_defaultPop_tiles();
    return true;
}

int DefaultPop::tileCount(float visible, float tile) {
    // Besides covering a missing frame, this keeps the division below from running with a zero
    // tile.
    if (tile <= 0 || visible <= 0) return 0;
    // Rounding down means tiles are stretched, not shrunk: 640 over a tile of 200 gives 3 columns,
    // each then drawn about 213.3 wide.
    return int(std::floor(visible / tile));
}

bool DefaultPop::pageColour(const std::string& frame, const e2d::Color3B& tint, e2d::Color3B& colour) {
    e2d::SpriteFrame* picture = e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    if (!picture) return false;
    e2d::Color4B mean = picture->averageColor();
    // The product is computed as int, so 255 * 255 does not overflow; 255 leaves a channel as it
    // is, and 200 with a tint of 244 gives 191.
    auto times = [](uint8_t a, uint8_t b) { return uint8_t(a * b / 255); };
    colour = e2d::Color3B(times(mean.r, tint.r), times(mean.g, tint.g), times(mean.b, tint.b));
    return true;
}

void DefaultPop::showPageColour(const std::string& frame, const e2d::Color3B& tint) {
    e2d::Color3B c;
    if (pageColour(frame, tint, c)) e2d::Director::getInstance()->setLetterboxColor(e2d::Color4B(c.r, c.g, c.b, 255));
}

void DefaultPop::draw_defaultPop_tiles() {
    e2d::Size visible = e2d::Director::getInstance()->getVisibleSize();
    auto* cache = e2d::SpriteFrameCache::getInstance();
    float w = AppProtocol::SpriteFrame_getContentSize_Width(cache, kTile);
    // The cache is asked first, so a frame that is not loaded gives height 0 and thus no rows.
    e2d::Sprite* probe = cache->getSpriteFrameByName(kTile) ? e2d::Sprite::createWithSpriteFrameName(kTile) : nullptr;
    float h = probe ? probe->getContentSize().height : 0;
    columns_ = tileCount(visible.width, w);
    rows_ = tileCount(visible.height, h);
    // Has to come before the divisions by the counts; the letterbox colour also stays as it was.
    if (columns_ == 0 || rows_ == 0) return;

    float tw = visible.width / float(columns_);
    float th = visible.height / float(rows_);
    e2d::Color3B tint = BookProtocol::Book_Folivra_color_f4f4f4();
    showPageColour(kTile, tint);
    for (int i = 0; i < columns_; ++i) {
        for (int j = 0; j < rows_; ++j) {
            e2d::LayerColor* tile = UiElements::layer(tw, th, float(i) * tw, float(j) * th);
            UiElements::addFillingSprite(tile, kTile, tint);
            addChild(tile);
        }
    }
}
