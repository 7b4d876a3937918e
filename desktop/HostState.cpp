/*
 * Holds what the host shows over the application (one toast, the banner strip, the start page) and
 * draws it as children of a single overlay node. The setters store a value and mark the state
 * dirty; the frame hook placed by install() drops a toast that has run out and then, if anything
 * changed, rebuilds the whole overlay from the stored state. Setters may therefore run before
 * install(), whose own rebuild draws what they left.
 */
#include "HostState.h"

#include <algorithm>

#include "engine2d/Director.h"
#include "engine2d/Label.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Node.h"

namespace desktop {

using namespace e2d;

HostState& HostState::get() {
    static HostState state;
    return state;
}

void HostState::showToast(const std::string& text, float seconds) {
    // A negative duration counts as 0, so such a toast has already run out when toasts() is next
    // asked.
    toast_ = Toast{text, Director::getInstance()->getTotalTime() + std::max(0.0f, seconds)};
    dirty_ = true;
}

std::vector<std::string> HostState::toasts() const {
    // The time is tested here too, because a toast that has run out stays stored until the next
    // expire(). Both treat the exact moment `until` as already over.
    if (!toast_ || toast_->until <= Director::getInstance()->getTotalTime()) return {};
    return {toast_->text};
}

void HostState::setBanner(bool shown) {
    // Setting the value it already has asks for no rebuild, and |= keeps an earlier change that
    // still waits to be drawn.
    dirty_ |= banner_ != shown;
    banner_ = shown;
}

void HostState::setBannerStyle(const BannerStyle& style) {
    bannerStyle_ = style;
    dirty_ = true;
}

void HostState::setStartPage(bool shown) {
    dirty_ |= startPage_ != shown;
    startPage_ = shown;
}

void HostState::setFont(const std::string& fontFile) {
    font_ = fontFile;
    dirty_ = true;
}

void HostState::setBannerHeight(float height) {
    bannerHeight_ = std::max(0.0f, height);
    dirty_ = true;
}

void HostState::clear() {
    // The font and the banner height are not reset, and the overlay and its hook stay in place.
    toast_.reset();
    bannerStyle_ = BannerStyle();
    banner_ = startPage_ = false;
    dirty_ = true;
}

void HostState::expire() {
    if (!toast_ || toast_->until > Director::getInstance()->getTotalTime()) return;
    toast_.reset();
    dirty_ = true;
}

void HostState::install() {
    Director* director = Director::getInstance();
    if (!overlay_) {
        overlay_ = Node::create();
        director->setNotificationNode(overlay_);
    }
    if (!hook_)
        hook_ = director->addFrameHook([this] {
            // expire() goes first because it may set dirty_, so the toast disappears in the very
            // frame in which it runs out.
            expire();
            if (dirty_) rebuild();
        });
    rebuild();
}

// The overlay: the start page covers everything; the banner is a strip at the bottom in the
// page's colours under the page's dimmer; the toast is a dark box above it.
void HostState::rebuild() {
    dirty_ = false;
    if (!overlay_) return;
    overlay_->removeAllChildren();
    Size vis = Director::getInstance()->getVisibleSize();
    // At a width of 720 the unit is 24 and the banner's own height 72, a tenth of the width; below
    // 360 the unit stays at 12.
    float unit = std::max(12.0f, vis.width / 30);
    float bannerHeight = bannerHeight_ > 0 ? bannerHeight_ : unit * 3;
    if (banner_) {
        const BannerStyle& style = bannerStyle_;
        const Color3B& bg = style.background;
        LayerColor* strip = LayerColor::create(Color4B(bg.r, bg.g, bg.b, 255), vis.width, bannerHeight);
        Label* text = Label::createWithTTF(style.text, font_, unit);
        text->setTextColor(Color4B(style.color.r, style.color.g, style.color.b, 255));
        float room = vis.width * 0.9f, width = text->getContentSize().width;
        if (width > room) text->setScale(room / width);   // a long book name stays on the strip
        text->setNormalizedPosition(Vec2(0.5f, 0.5f));
        strip->addChild(text);
        // A hairline in the text's colour parts the strip from the page it matches.
        float hairline = std::max(1.0f, vis.width / 720);
        const Color3B& fg = style.color;
        LayerColor* edge = LayerColor::create(Color4B(fg.r, fg.g, fg.b, 48), vis.width, hairline);
        edge->setPosition(0, bannerHeight - hairline);
        strip->addChild(edge);
        // Added after the text and the edge so that it darkens them along with the background.
        if (style.dim > 0) strip->addChild(LayerColor::create(Color4B(0, 0, 0, style.dim), vis.width, bannerHeight));
        overlay_->addChild(strip);
    }
    if (toast_) {
        Label* text =
            Label::createWithTTF(toast_->text, font_, unit, Size(vis.width * 0.8f, 0), TextHAlignment::CENTER);
        Size ts = text->getContentSize();
        LayerColor* box = LayerColor::create(Color4B(30, 30, 30, 220), ts.width + unit, ts.height + unit);
        // Centred, four units above the banner or the bottom edge: at a width of 720 that is 72 +
        // 96 = 168 with the default banner height, 96 without a banner.
        box->setPosition((vis.width - box->getContentSize().width) / 2, (banner_ ? bannerHeight : 0) + unit * 4);
        text->setNormalizedPosition(Vec2(0.5f, 0.5f));
        box->addChild(text);
        overlay_->addChild(box);
    }
    if (startPage_) {
        LayerColor* page = LayerColor::create(Color4B(250, 250, 250, 255), vis.width, vis.height);
        Label* text = Label::createWithTTF("Folivra", font_, unit * 2);
        text->setTextColor(Color4B(60, 60, 60, 255));
        text->setNormalizedPosition(Vec2(0.5f, 0.5f));
        page->addChild(text);
        overlay_->addChild(page, 10);
    }
}

}   // namespace desktop
