/*
 * Keeps a tree of reference-counted nodes and passes entry, exit, clean-up and drawing down it.
 * The child list changes only in insertChild(), detachChild() and sortChildren(), which keep it
 * sorted by z and then arrival; visit() and walkInDrawOrder() need that order to split the
 * children around the node itself. A parent holds one reference to each child, while parent_ holds
 * none. Adding to a running node enters the child at once, and detaching a running child exits it
 * before the link is cut.
 */
#include "Node.h"

#include <algorithm>
#include <cassert>

#include "Director.h"
#include "EventDispatcher.h"
#include "Scheduler.h"

namespace e2d {

Node::Node() = default;

Node::~Node() {
    // A node released without clean-up (removed with cleanup=false, or never added) must not
    // leave calls or listeners pointing at it.
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    // A child that someone else still retains outlives this node, so its parent_ is cleared before
    // the reference is given up.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    if (userObject_) userObject_->release();
}

Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    // The name is set before the child is added, so its onAddedToParent() and onEnter() can
    // already read it.
    child->name_ = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    assert(child->parent_ == nullptr && "addChild: the node already has a parent");
    assert(child != this && "addChild: a node cannot be its own child");
    // With asserts compiled out, a node that already has a parent is left where it is.
    if (child->parent_) return;
    // This reference belongs to the tree and is given back in detachChild() or the destructor.
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    child->onAddedToParent();
    // A child added while the scene's entry transition still runs gets its entry-finished
    // call with the rest of the scene, not now.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->z_ = z;
    // The counter belongs to the parent, so arrival numbers compare only among siblings. Inserting
    // z 0 into children with z -1, 0, 0, 2 puts the new one at index 3, after its equals.
    child->arrival_ = nextArrival_++;
    // Keep children sorted by (z, arrival): insert after the last child with z <= this one.
    auto pos =
        std::upper_bound(children_.begin(), children_.end(), z, [](int value, const Node* n) { return value < n->z_; });
    children_.insert(pos, child);
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
}

// The arrival number stays the same. With A added before B, both at z 0, moving A to 1 gives B, A;
// moving it back to 0 gives A, B again.
void Node::setLocalZOrder(int z) {
    if (z_ == z) return;
    z_ = z;
    if (parent_) parent_->sortChildren();
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(size_t(it - children_.begin()), cleanup);
}

// Exit and clean-up run while the child is still linked, so its callbacks can reach the parent.
// The release comes last because it may delete the child.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit may have changed the children; find the child again before erasing.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

// The parent may hold the last reference, so the node can be gone when this returns.
void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this, true);
}

void Node::setPosition(float x, float y) {
    position_ = Vec2(x, y);
    usesNormalizedPosition_ = false;
}

void Node::setNormalizedPosition(const Vec2& p) {
    normalizedPosition_ = p;
    usesNormalizedPosition_ = true;
}

// A normalised position is worked out at each call, so it follows the parent's size: (0.5, 0.25)
// in a 200 x 100 parent gives (100, 25). Without a parent it is (0, 0).
Vec2 Node::getPosition() const {
    if (usesNormalizedPosition_) {
        if (!parent_) return Vec2();
        const Size& ps = parent_->contentSize_;
        return Vec2(normalizedPosition_.x * ps.width, normalizedPosition_.y * ps.height);
    }
    return position_;
}

void Node::setUserObject(Ref* object) {
    // Retaining first keeps the object alive when the same one is set again.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 pos = getPosition();
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    // Scale pivots around the anchor; with the anchor ignored the bottom-left corner (of the
    // unscaled node) sits at the position.
    float px = pos.x + (ignoreAnchor_ ? ax : 0), py = pos.y + (ignoreAnchor_ ? ay : 0);
    AffineTransform t;
    // Shifting by the scaled anchor offset keeps the anchor point in place. Size 100 x 40, anchor
    // (0.5, 0.5), scale 2 and position (50, 50) give tx = 50 - 100 = -50 and ty = 50 - 40 = 10, so
    // the centre still lands on (50, 50).
    t.a = scaleX_;
    t.d = scaleY_;
    t.tx = px - scaleX_ * ax;
    t.ty = py - scaleY_ * ay;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Climbs to the root, putting each ancestor's transform outside the result so far; visit()
    // builds the same product from the root down.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

static Rect transformRect(const AffineTransform& t, const Size& s) {
    Vec2 p[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}), t.apply({s.width, s.height})};
    // Taking the extremes of all corners keeps width and height positive when a negative scale
    // mirrors the node.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect Node::getBoundingBox() const { return transformRect(getNodeToParentTransform(), contentSize_); }

Rect Node::getWorldBoundingBox() const { return transformRect(getNodeToWorldTransform(), contentSize_); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, true, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    assert(delay >= 0 && "scheduleOnce: negative delay");
    Director::getInstance()->getScheduler()->scheduleOnce(std::move(callback), this, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// The life-cycle calls walk a copy of the children: a callback may change the tree.
void Node::onEnter() {
    // Set before the children are copied: a child added by a callback during the walk is not in
    // the copy, and addChild() enters it because this flag is already true.
    running_ = true;
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        // A child that an earlier sibling's callback removed is skipped; the extra reference keeps
        // its pointer valid until then.
        if (c->parent_ == this) c->onEnter();
        c->release();
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
        c->release();
    }
}

void Node::onExitTransitionDidStart() {
    transitionFinished_ = false;
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this) c->onExitTransitionDidStart();
        c->release();
    }
}

void Node::onExit() {
    running_ = false;
    transitionFinished_ = false;
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this) c->onExit();
        c->release();
    }
}

void Node::cleanup() {
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        c->cleanup();
        c->release();
    }
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // A hidden node hides its whole subtree.
    if (!visible_) return;
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    size_t i = 0;
    // The same index runs on through both loops: children with negative z, then the node, then the
    // others.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// Follows the order of visit() but does not check visibility, so hidden nodes are passed to fn
// too.
void Node::walkInDrawOrder(const std::function<void(Node*)>& fn) {
    size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->walkInDrawOrder(fn);
    fn(this);
    for (; i < children_.size(); ++i) children_[i]->walkInDrawOrder(fn);
}

}   // namespace e2d
