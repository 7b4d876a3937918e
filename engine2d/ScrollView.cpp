/*
 * Shows part of a container node by moving it behind a clip rectangle the size of the view. Drags,
 * wheel, keys and setContentOffset() all compute an offset, pass it through clamp() and hand it to
 * applyOffset(), which moves the container and then notifies the onScrolled() hook and the
 * delegate. The offset is the container's position: with y up, the minimum y shows the top of the
 * content and 0 its bottom. A new touch or step stops a running animation first, so the two do not
 * compete for the offset.
 */
#include "ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine2d/EventDispatcher.h"
#include "engine2d/EventListener.h"
#include "engine2d/Renderer.h"
#include "engine2d/Touch.h"

namespace e2d {

namespace {
const char* const kAnimationKey = "ScrollView@animation";
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    container_ = container ? container : Node::create();
    if (!container_) return false;
    container_->retain();
    // With the anchor at the lower left, the position is that corner, which the offset arithmetic
    // relies on.
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setPosition(0, 0);
    addChild(container_);
    // The base version is called because the override would already apply an offset and call
    // onScrolled() during set-up.
    Node::setContentSize(viewSize);

    listener_ = EventListenerTouchOneByOne::create();
    // The view holds its own reference to each listener, so that onEnter() can register it again
    // after a clean-up.
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t, false); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { touchEnded(t, true); };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](EventKeyboard::KeyCode code, Event* event) { keyPressed(code, event); };
    keys_ = keys;
    keys_->retain();
    auto* wheel = EventListenerMouse::create();
    wheel->onMouseScroll = [this](EventMouse* event) { this->wheel(event); };
    wheel_ = wheel;
    wheel_->retain();
    registerListeners();
    return true;
}

ScrollView::~ScrollView() {
    // The callbacks capture `this`, so the listeners must leave the dispatcher before the view is
    // gone. The null check covers a view whose init failed early.
    for (EventListener* l : {static_cast<EventListener*>(listener_), keys_, wheel_}) {
        if (!l) continue;
        getEventDispatcher()->removeEventListener(l);
        l->release();
    }
    if (container_) container_->release();
}

void ScrollView::registerListeners() {
    for (EventListener* l : {static_cast<EventListener*>(listener_), keys_, wheel_})
        if (l && !l->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
}

void ScrollView::onEnter() {
    Node::onEnter();
    // A clean-up (removal from a parent) drops listeners; a view added again gets them back.
    registerListeners();
}

float ScrollView::scrollStep() const {
    const Size& view = getContentSize();
    // A tenth of the view, so a height of 300 steps by 30. The minimum of 1 keeps the divisions in
    // keyPressed() away from zero.
    return std::max(1.0f, (direction_ == Direction::HORIZONTAL ? view.width : view.height) / 10);
}

bool ScrollView::scrollBySteps(float rows) {
    if (rows == 0 || touching_) return false;
    stopAnimation();
    Vec2 before = getContentOffset(), offset = before;
    // Positive rows move towards later content: up for the container when vertical, left when
    // horizontal. With a view of 300 and content of 1000, one row from the top takes y from -700
    // to -670.
    if (direction_ != Direction::HORIZONTAL) offset.y += rows * scrollStep();
    else offset.x -= rows * scrollStep();
    offset = clamp(offset);
    if (offset.x == before.x && offset.y == before.y) return false;
    applyOffset(offset);
    return true;
}

void ScrollView::keyPressed(EventKeyboard::KeyCode code, Event* event) {
    using Key = EventKeyboard::KeyCode;
    if (!touchEnabled_ || direction_ == Direction::HORIZONTAL) return;
    float page = getContentSize().height / scrollStep();
    // More than the whole range, left for clamp() to cut: content of 1000 with steps of 30 gives
    // about 34.3 rows, or 1030 units, where only 700 can be scrolled.
    float far = getContainerSize().height / scrollStep() + 1;
    float rows = 0;
    switch (code) {
    case Key::KEY_UP_ARROW: rows = -1; break;
    case Key::KEY_DOWN_ARROW: rows = 1; break;
    case Key::KEY_PG_UP: rows = -page; break;
    case Key::KEY_PG_DOWN: rows = page; break;
    case Key::KEY_HOME: rows = -far; break;
    case Key::KEY_END: rows = far; break;
    // Other keys return before stopPropagation(), so they still reach other listeners.
    default: return;
    }
    scrollBySteps(rows);
    event->stopPropagation();   // the list on top takes its keys
}

void ScrollView::wheel(EventMouse* event) {
    if (!touchEnabled_ || !containsWorldPoint(event->getLocation())) return;
    // Away from the user (y > 0) shows what lies above; a sideways wheel moves a row sideways.
    scrollBySteps(direction_ == Direction::HORIZONTAL ? event->getScrollX() : -event->getScrollY());
    // Consumed even when the content is already at its end and nothing moved.
    event->stopPropagation();
}

void ScrollView::setViewSize(const Size& size) { setContentSize(size); }

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // The lower limit depends on the view's size, so the old offset may now be out of range.
    if (container_) applyOffset(clamp(getContentOffset()));
}

void ScrollView::setContainerSize(const Size& size) {
    container_->setContentSize(size);
    // The offset counts from the bottom: content growing from 1000 to 1200 in a view of 300 stays
    // at -700, while its top is now at -900.
    applyOffset(clamp(getContentOffset()));
}

Size ScrollView::getContainerSize() const { return container_->getContentSize(); }

Vec2 ScrollView::minContainerOffset() const {
    const Size& view = getContentSize();
    const Size& content = container_->getContentSize();
    return Vec2(view.width - content.width, view.height - content.height);
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

// A container smaller than the view has min > max; the offset is then min (top-left aligned).
Vec2 ScrollView::clamp(const Vec2& offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // The outer max decides when the limits cross: view 300 and content 200 give lo 100 and hi 0,
    // and the result is 100.
    return Vec2(std::max(lo.x, std::min(hi.x, offset.x)), std::max(lo.y, std::min(hi.y, offset.y)));
}

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

void ScrollView::applyOffset(const Vec2& offset) {
    // Moved before the notifications, so that both receivers read the new offset. They are called
    // even if it did not change.
    container_->setPosition(offset);
    onScrolled();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    stopAnimation();
    Vec2 target = clamp(offset);
    // Scheduled calls fire only while the node is running, so otherwise the offset is set at once.
    if (!animated || !isRunning()) {
        applyOffset(target);
        return;
    }
    animationFrom_ = getContentOffset();
    animationTo_ = target;
    animationElapsed_ = 0;
    schedule(
        [this](float dt) {
            animationElapsed_ += dt;
            float t = std::min(1.0f, animationElapsed_ / kAnimationTime);
            // Fast at first, then slowing: halfway through the time, 1 - 0.5 * 0.5 = 0.75 of the
            // way is done.
            float eased = 1 - (1 - t) * (1 - t);
            // Clamped on every step, because the view or container may change size during the
            // animation.
            applyOffset(clamp(animationFrom_ + (animationTo_ - animationFrom_) * eased));
            if (t >= 1) unschedule(kAnimationKey);
        },
        0, kAnimationKey);
}

void ScrollView::stopAnimation() {
    if (isScheduled(kAnimationKey)) unschedule(kAnimationKey);
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    // Ends a touch in progress: its later moves and its end are ignored, and onTouchFinished() is
    // not called for it.
    if (!enabled) touching_ = dragging_ = false;
}

bool ScrollView::containsWorldPoint(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

bool ScrollView::touchBegan(Touch* touch) {
    // One touch at a time; a second finger is refused while the first is down.
    if (!touchEnabled_ || !isVisible() || touching_) return false;
    if (!containsWorldPoint(touch->getLocation())) return false;
    stopAnimation();
    touching_ = true;
    dragging_ = touchMoved_ = false;
    touchStart_ = touch->getLocation();
    offsetAtTouchStart_ = getContentOffset();
    onTouchBeganInside(touch);
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (!touching_) return;
    Vec2 d = touch->getLocation() - touchStart_;
    // Crossing the threshold counts once per touch; after that the drag goes on even if the finger
    // returns to its start.
    if (!touchMoved_ && std::hypot(d.x, d.y) > kMoveThreshold) {
        touchMoved_ = dragging_ = true;
        onTouchDragStarted(touch);
    }
    if (!dragging_) return;
    // The content follows the finger from where the touch began.
    Vec2 offset = offsetAtTouchStart_;
    if (direction_ != Direction::VERTICAL) offset.x += d.x;
    if (direction_ != Direction::HORIZONTAL) offset.y += d.y;
    // The distance counts from the touch's start, so an overshoot must be undone first: from y
    // -20, a drag of 50 stops at 0, and the first 30 units back move nothing.
    applyOffset(clamp(offset));
}

void ScrollView::touchEnded(Touch* touch, bool cancelled) {
    if (!touching_) return;
    if (!cancelled) touchMoved(touch);   // the end point may lie beyond the last move
    // touchMoved_ is left set until the next touch begins, so onTouchFinished() can still tell a
    // tap from a drag.
    touching_ = dragging_ = false;
    onTouchFinished(touch, cancelled);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    const Size& s = getContentSize();
    // The clip is an upright rectangle, so a rotated view clips to the box around its corners: 100
    // x 100 turned by 45 degrees gives about 141 x 141.
    Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({0, s.height}),
                       world.apply({s.width, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    renderer.pushClip(Rect(x0, y0, x1 - x0, y1 - y0));
    // Takes the parent's transform, not `world`, which already includes this node's own.
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

}   // namespace e2d
