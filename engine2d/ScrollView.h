// A view onto a larger container node that the finger drags. The scroll view's own content
// size is the view size; the container holds what scrolls and has the size of the scrolled
// content. The content offset is the container's position relative to the view's bottom
// left, kept within [view size - container size, 0] on each axis; when the container is
// smaller than the view the offset is view size - container size (its top-left corner at the
// view's top-left). Drawing is clipped to the view.
//
// Touch: a one-by-one listener with scene-graph priority that claims (and swallows) touches
// beginning inside the view. A touch that moves more than kMoveThreshold units drags the
// content; isTouchMoved() tells whether the current (or last) touch did.
//
// Desktop: the wheel over the view scrolls it by one step a notch (away from the user shows
// what lies above); Up and Down scroll by a step, Page Up and Page Down by the view's height,
// Home and End to either end, a held key once per repeat. The view on top takes the key or
// the wheel and stops it there. The step is scrollStep(): a tenth of the view, a row in a
// table view.
#pragma once
#include "engine2d/EventKeyboard.h"
#include "engine2d/Node.h"

namespace e2d {

class EventListener;
class EventListenerTouchOneByOne;
class EventMouse;
class ScrollView;
class Touch;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}   // after every offset change
};

class ScrollView : public Node {
public:
    enum class Direction { HORIZONTAL, VERTICAL, BOTH };
    static constexpr float kMoveThreshold = 8;       // design units before a touch counts as a drag
    static constexpr float kAnimationTime = 0.15f;   // seconds of an animated setContentOffset

    // A view of `viewSize`; `container` (retained) or a new empty node when null.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);   // same as setContentSize
    Size getViewSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    Node* getContainer() const { return container_; }
    void setContainerSize(const Size& size);   // the scrolled content's size; re-clamps
    Size getContainerSize() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }   // not retained
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Clamped into the allowed range. Animated: moves there over kAnimationTime on the
    // director's clock; a drag or another setContentOffset stops the animation.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }

    // Scrolls by `rows` steps (positive: towards what lies below or to the right). False when
    // the view cannot scroll that way.
    bool scrollBySteps(float rows);
    virtual float scrollStep() const;

    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    ~ScrollView() override;

protected:
    ScrollView() = default;
    // Subclasses react to offset changes (a table view puts its cells in place).
    virtual void onScrolled() {}
    // Subclass hooks around the base's touch handling; the base has already updated
    // isTouchMoved() when they run.
    virtual void onTouchBeganInside(Touch*) {}
    virtual void onTouchDragStarted(Touch*) {}
    virtual void onTouchFinished(Touch*, bool cancelled) { (void)cancelled; }
    bool containsWorldPoint(const Vec2& worldPoint) const;

private:
    Vec2 clamp(const Vec2& offset) const;
    void applyOffset(const Vec2& offset);
    void stopAnimation();
    void registerListeners();
    void keyPressed(EventKeyboard::KeyCode code, Event* event);
    void wheel(EventMouse* event);
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch, bool cancelled);

    Node* container_ = nullptr;                        // retained and a child
    EventListenerTouchOneByOne* listener_ = nullptr;   // retained
    EventListener* keys_ = nullptr;                    // retained
    EventListener* wheel_ = nullptr;                   // retained
    ScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::BOTH;
    bool touchEnabled_ = true;
    bool touching_ = false, dragging_ = false, touchMoved_ = false;
    Vec2 touchStart_, offsetAtTouchStart_;
    Vec2 animationFrom_, animationTo_;
    float animationElapsed_ = 0;
};

}   // namespace e2d
