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
    toasts_.push_back({text, Director::getInstance()->getTotalTime() + std::max(0.0f, seconds)});
    dirty_ = true;
}

std::vector<std::string> HostState::toasts() const {
    double now = Director::getInstance()->getTotalTime();
    std::vector<std::string> out;
    for (const Toast& t : toasts_)
        if (t.until > now) out.push_back(t.text);
    return out;
}

void HostState::setBanner(bool shown) {
    dirty_ |= banner_ != shown;
    banner_ = shown;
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
    toasts_.clear();
    banner_ = startPage_ = false;
    dirty_ = true;
}

void HostState::expire() {
    double now = Director::getInstance()->getTotalTime();
    size_t before = toasts_.size();
    std::erase_if(toasts_, [&](const Toast& t) { return t.until <= now; });
    dirty_ |= toasts_.size() != before;
}

void HostState::install() {
    Director* director = Director::getInstance();
    if (!overlay_) {
        overlay_ = Node::create();
        director->setNotificationNode(overlay_);
    }
    if (!hook_)
        hook_ = director->addFrameHook([this] {
            expire();
            if (dirty_) rebuild();
        });
    rebuild();
}

// The overlay: the start page covers everything; the banner is a strip at the bottom; toasts
// are dark boxes above it, newest lowest.
void HostState::rebuild() {
    dirty_ = false;
    if (!overlay_) return;
    overlay_->removeAllChildren();
    Size vis = Director::getInstance()->getVisibleSize();
    float unit = std::max(12.0f, vis.width / 30);
    float bannerHeight = bannerHeight_ > 0 ? bannerHeight_ : unit * 3;
    if (banner_) {
        LayerColor* strip = LayerColor::create(Color4B(40, 40, 40, 230), vis.width, bannerHeight);
        Label* text = Label::createWithTTF("广告", font_, unit);
        text->setNormalizedPosition(Vec2(0.5f, 0.5f));
        strip->addChild(text);
        overlay_->addChild(strip);
    }
    float y = (banner_ ? bannerHeight : 0) + unit * 4;
    for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
        Label* text = Label::createWithTTF(it->text, font_, unit, Size(vis.width * 0.8f, 0),
                                           TextHAlignment::CENTER);
        Size ts = text->getContentSize();
        LayerColor* box = LayerColor::create(Color4B(30, 30, 30, 220), ts.width + unit, ts.height + unit);
        box->setPosition((vis.width - box->getContentSize().width) / 2, y);
        text->setNormalizedPosition(Vec2(0.5f, 0.5f));
        box->addChild(text);
        overlay_->addChild(box);
        y += box->getContentSize().height + unit / 2;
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

}  // namespace desktop
