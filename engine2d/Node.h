// The scene-graph node: position, anchor point, content size, scale, z-order, name,
// visibility, tint and opacity; the children it owns; its scheduled calls and the input
// listeners registered for it.
//
// Coordinates: origin bottom left, y up. A node's local frame spans (0,0)..(contentSize);
// the anchor point (0..1 of the content size) is the point placed at the position, unless
// the anchor is ignored for positioning (layers, scenes), in which case the bottom-left
// corner is placed there. Scale pivots around the anchor point. Children draw in
// (local z-order, insertion) order: negative z below the node's own drawing, the rest above.
// Opacity and colour belong to the node alone; they do not cascade to children.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine2d/Ref.h"
#include "engine2d/Types.h"

namespace e2d {

class Renderer;
class EventDispatcher;

class Node : public Ref {
public:
    static Node* create();   // an autoreleased empty node; nullptr if init fails
    virtual bool init();     // true: the node is ready

    // Children: the tree retains them. Adding a node that already has a parent asserts.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByName(const std::string& name) const;   // one level; nullptr when absent
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren();   // with clean-up
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();                                              // with clean-up
    const std::vector<Node*>& getChildren() const { return children_; }   // in draw order
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Geometry.
    virtual void setPosition(float x, float y);
    void setPosition(const Vec2& p) { setPosition(p.x, p.y); }
    Vec2 getPosition() const;   // normalised positions resolved
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    // Position as a fraction of the parent's content size, kept when the parent resizes.
    virtual void setNormalizedPosition(const Vec2& p);
    void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size) { contentSize_ = size; }
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    void setUserObject(Ref* object);   // retained
    Ref* getUserObject() const { return userObject_; }

    // Transforms. Node-to-parent maps local points into the parent's frame; world = the
    // running scene's frame (= screen design units while no transition moves the scene).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Rect getBoundingBox() const;        // in the parent's frame
    Rect getWorldBoundingBox() const;   // in world coordinates

    // Scheduled calls on the director's scheduler, keyed by name per node. They fire only
    // while the node is running; clean-up (and destruction) removes them.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    EventDispatcher* getEventDispatcher() const;   // the director's dispatcher

    // Life cycle, called by the tree and the director. Overrides must call the base.
    virtual void onEnter();                      // the node joined the running scene
    virtual void onEnterTransitionDidFinish();   // the scene's entry transition ended
    virtual void onExitTransitionDidStart();
    virtual void onExit();    // the node left the running scene
    virtual void cleanup();   // stops this subtree's scheduled calls and listeners
    bool isRunning() const { return running_; }

    // Drawing. visit() draws the subtree; draw() the node's own content, given its
    // node-to-world transform. Override draw() to paint.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Visits this node and its descendants in draw order (z < 0 children, node, the rest).
    void walkInDrawOrder(const std::function<void(Node*)>& fn);

    ~Node() override;

protected:
    Node();
    // Called after this node was added to `parent` (a menu centres itself there).
    virtual void onAddedToParent() {}

private:
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);
    void sortChildren();

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Vec2 position_;
    Vec2 normalizedPosition_;
    bool usesNormalizedPosition_ = false;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    int z_ = 0;
    unsigned arrival_ = 0;   // insertion order among siblings
    unsigned nextArrival_ = 0;
    std::string name_;
    int tag_ = -1;
    bool visible_ = true;
    Color3B color_ = Color3B::WHITE;
    uint8_t opacity_ = 255;
    Ref* userObject_ = nullptr;
    bool running_ = false;
    bool transitionFinished_ = false;   // between entry-finished and exit-started
};

}   // namespace e2d
