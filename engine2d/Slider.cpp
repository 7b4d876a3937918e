/*
 * Maps a finger position to a value and the value back to a picture. A touch goes through
 * touchBegan or touchTo to valueForLocation, then setValue, which clamps and has layoutParts move
 * the knob and cut the progress sprite; the callback runs last. The layout needs the content size
 * and the uncut progress rectangle, so initWithSprites stores both before the first layoutParts.
 */
#include "Slider.h"

#include <algorithm>

#include "engine2d/EventDispatcher.h"
#include "engine2d/EventListener.h"
#include "engine2d/Sprite.h"
#include "engine2d/Touch.h"

namespace e2d {

Slider* Slider::create(Sprite* track, Sprite* progress, Sprite* thumb) {
    auto* slider = new Slider();
    if (!slider->initWithSprites(track, progress, thumb)) {
        delete slider;
        return nullptr;
    }
    slider->autorelease();
    return slider;
}

bool Slider::initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb) {
    if (!Node::init() || !track || !progress || !thumb) return false;
    track_ = track;
    progress_ = progress;
    thumb_ = thumb;
    // Read before layoutParts first cuts the sprite; later cuts are measured from this full
    // rectangle, not from the previous cut.
    progressRect_ = progress->getTextureRect();

    Size t(track->getContentSize().width * track->getScaleX(), track->getContentSize().height * track->getScaleY());
    float thumbH = thumb->getContentSize().height * thumb->getScaleY();
    float h = std::max(t.height, thumbH);
    setContentSize(Size(t.width, h));
    setAnchorPoint(Vec2(0.5f, 0.5f));

    track->setAnchorPoint(Vec2(0.5f, 0.5f));
    track->setPosition(t.width / 2, h / 2);
    progress->setAnchorPoint(Vec2(0, 0.5f));
    // With the anchor on the left edge, the bar's start stays in place while its width changes.
    progress->setPosition(0, h / 2);
    thumb->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(track);
    addChild(progress);
    addChild(thumb);
    layoutParts();

    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { touchTo(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { touchTo(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

Slider::~Slider() {
    if (listener_) {
        // The listener's callbacks capture this, so it is removed before the slider goes.
        getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

void Slider::onEnter() {
    Node::onEnter();
    // Registers again only when the listener has lost its registration, so entering a scene twice
    // does not add it twice.
    if (listener_ && !listener_->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Slider::setMinimumValue(float value) {
    min_ = value;
    // With the range 0 to 1, a minimum of 5 makes the maximum 6, and setValue then lifts a value
    // of 0 to 5.
    if (min_ >= max_) max_ = min_ + 1;
    setValue(value_);
}

void Slider::setMaximumValue(float value) {
    max_ = value;
    if (max_ <= min_) min_ = max_ - 1;
    setValue(value_);
}

void Slider::setValue(float value) {
    value_ = std::clamp(value, min_, max_);
    layoutParts();
}

float Slider::trackWidth() const { return getContentSize().width; }

float Slider::valueForLocation(const Vec2& nodePoint) const {
    float w = trackWidth();
    // On a track 200 wide with the range 0 to 10, x = 50 gives 0.25 and so 2.5; a track without
    // width answers the minimum.
    float fraction = w > 0 ? std::clamp(nodePoint.x / w, 0.0f, 1.0f) : 0.0f;
    return min_ + fraction * (max_ - min_);
}

void Slider::layoutParts() {
    if (!thumb_) return;
    // The setters keep min_ below max_ and value_ between them, so the divisor is not zero and the
    // fraction stays within 0 and 1.
    float fraction = (value_ - min_) / (max_ - min_);
    float h = getContentSize().height;
    thumb_->setPosition(fraction * trackWidth(), h / 2);
    progress_->setTextureRect(Rect(progressRect_.origin.x, progressRect_.origin.y, progressRect_.size.width * fraction,
                                   progressRect_.size.height));
}

// The knob may hang over either end of the track; touches on it count too.
bool Slider::touchBegan(Touch* touch) {
    if (!enabled_ || !isVisible()) return false;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    float reach = thumb_->getContentSize().width * thumb_->getScaleX() / 2;
    const Size& s = getContentSize();
    if (p.x < -reach || p.x > s.width + reach || p.y < 0 || p.y > s.height) return false;
    touchTo(touch);
    return true;
}

void Slider::touchTo(Touch* touch) {
    if (!enabled_) return;
    float value = valueForLocation(convertToNodeSpace(touch->getLocation()));
    // A finger that moves without changing the value, for instance beyond the track's end, does
    // not run the callback.
    if (value == value_) return;
    setValue(value);
    if (!onChanged_) return;
    // The callback may remove the slider; keep it alive until the callback returned.
    retain();
    // The copy keeps the running function alive when the callback sets another one.
    ValueChanged callback = onChanged_;
    callback(this);
    // This may destroy the slider, so no member may be used after it.
    release();
}

}   // namespace e2d
