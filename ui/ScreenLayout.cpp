// The standard elements of a screen.
#include "ui/ScreenLayout.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/BookProtocol.h"
#include "platform/AppProtocol.h"
#include "ui/DefaultPop.h"
#include "ui/Frames.h"
#include "ui/UiElements.h"

namespace {
// Builds a screen from layers placed by ScreenMetrics, each made and attached through one helper
// and then filled with a picture or a button. Head bar elements use coordinates relative to the
// bar, so the bar has to exist before its button and title are added. The placeholder works on the
// content area alone and animates itself until it is removed. With a null parent a layer is still
// returned, but attached to nothing.
e2d::LayerColor* addLayer(e2d::Node* parent, float w, float h, float x, float y) {
    e2d::LayerColor* layer = UiElements::layer(w, h, x, y);
    if (layer && parent) parent->addChild(layer);
    return layer;
}
}   // namespace

DefaultPop* ScreenLayout::addBackground(e2d::Node* screen) {
    DefaultPop* background = DefaultPop::create_defaultPop_node();
    if (background && screen) {
        background->setAnchorPoint(e2d::Vec2(0, 0));
        // Added without a z-order, so it must come before the other elements to lie beneath them.
        screen->addChild(background);
    }
    return background;
}

e2d::LayerColor* ScreenLayout::addStatusStrip(e2d::Node* screen, const ScreenMetrics& m) {
    e2d::LayerColor* strip = addLayer(screen, m.visW, m.statusHeight, 0, m.statusY);
    UiElements::addFillingSprite(strip, DefaultFrames::kBand, BookProtocol::Book_Folivra_color_cdcccc());
    AppProtocol::statusBar_color(true);
    return strip;
}

e2d::LayerColor* ScreenLayout::addHeadBar(e2d::Node* screen, const ScreenMetrics& m) {
    e2d::LayerColor* head = addLayer(screen, m.visW, m.headHeight, 0, m.headY);
    addHeadPicture(head);
    return head;
}

// Kept apart from the layer's creation so that emptying the head bar does not require building a
// new one.
void ScreenLayout::addHeadPicture(e2d::Node* head) { UiElements::addFillingSprite(head, DefaultFrames::kHeadBar); }

e2d::LayerColor* ScreenLayout::addReturnButton(e2d::Node* head, const ScreenMetrics& m, e2d::MenuItem::Callback back) {
    e2d::LayerColor* layer = addLayer(head, m.returnWidth, m.headHeight, 0, 0);
    UiElements::addButton(layer, DefaultFrames::kBack, std::move(back));
    return layer;
}

e2d::LayerColor* ScreenLayout::addTitle(e2d::Node* head, const ScreenMetrics& m, const std::string& frame) {
    e2d::LayerColor* layer = addLayer(head, m.titleWidth, m.headHeight, m.titleX, 0);
    UiElements::addCentredSprite(layer, frame);
    return layer;
}

e2d::LayerColor* ScreenLayout::addTitleButton(e2d::Node* head, const ScreenMetrics& m, const std::string& frame,
                                              e2d::MenuItem::Callback back) {
    // Same rectangle as addTitle, so a screen uses one or the other.
    e2d::LayerColor* layer = addLayer(head, m.titleWidth, m.headHeight, m.titleX, 0);
    UiElements::addButton(layer, frame, std::move(back));
    return layer;
}

e2d::LayerColor* ScreenLayout::addContentArea(e2d::Node* screen, const ScreenMetrics& m) {
    // The content height is the head bar's y less the bottom bar, so the area ends exactly where
    // the head bar begins.
    return addLayer(screen, m.visW, m.contentHeight, 0, m.bottomBarHeight);
}

void ScreenLayout::showPlaceholder(e2d::Node* content) {
    if (!content) return;
    // Also removes an earlier placeholder, so repeated calls do not stack pictures.
    content->removeAllChildren();
    e2d::Sprite* picture = UiElements::addCentredSprite(content, DefaultFrames::kLoading);
    if (!picture) return;
    // The picture breathes so that waiting shows as waiting, not as a screen that hangs.
    auto time = std::make_shared<float>(0.0f);
    // Scheduled on the picture itself: the pulse ends with it, and the raw pointer in the closure
    // does not outlive the node. The elapsed time sits behind a shared pointer because the closure
    // is const and may be copied.
    picture->schedule(
        [picture, time](float dt) {
            *time = std::fmod(*time + dt, kPlaceholderPulse);
            // A cosine gives a smooth turn at both ends: at 0 s depth is 0 and the opacity 255, at
            // 0.6 s depth is 1 and the opacity 90, and at 1.2 s the cycle starts over without a
            // jump.
            float depth = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * *time / kPlaceholderPulse);
            picture->setOpacity(uint8_t(std::lround(255 - (255 - kPlaceholderLow) * depth)));
        },
        0, "ScreenLayout@pulse");
}
