// Node geometry (anchor, ignored anchor, scale, normalised position, conversions), draw order,
// names and removal.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Menu.h"
#include "engine2d/MenuItemSprite.h"
#include "engine2d/Node.h"
#include "engine2d/Sprite.h"

using namespace e2d;

namespace {
// Checks where nodes end up, in which order they are drawn and how long they live, without drawing
// a pixel. The geometry tests set anchor, position, size and scale and compare boxes or converted
// points with values worked out by hand. The others walk a small tree, or count references while
// children are added and removed. Created nodes belong to the autorelease pool, so a test that
// drains it has to retain its root first.
struct BoxCase {
    const char* what;
    Vec2 anchor;
    bool ignoreAnchor;
    Vec2 position;
    Size size;
    float sx, sy;
    Rect box;   // expected bounding box in the parent
};
}   // namespace

class NodeTest : public EngineTest {};

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndIgnoredAnchor) {
    // The origin is the position less anchor times scaled size: for the centre anchor 100 - 0.5 *
    // 30 = 85 and 100 - 0.5 * 40 = 80. An ignored anchor still serves as the centre of scaling:
    // 100 x 50 at the origin has its centre at (50, 25), and halved to 50 x 25 around it starts at
    // (25, 12.5).
    const BoxCase cases[] = {
        {"bottom-left anchor", {0, 0}, false, {10, 20}, {30, 40}, 1, 1, {10, 20, 30, 40}},
        {"centre anchor", {0.5f, 0.5f}, false, {100, 100}, {30, 40}, 1, 1, {85, 80, 30, 40}},
        {"top-right anchor", {1, 1}, false, {100, 100}, {30, 40}, 1, 1, {70, 60, 30, 40}},
        {"scale about centre", {0.5f, 0.5f}, false, {100, 100}, {30, 40}, 2, 0.5f, {70, 90, 60, 20}},
        {"ignored anchor: corner at position", {0.5f, 0.5f}, true, {10, 20}, {30, 40}, 1, 1, {10, 20, 30, 40}},
        {"ignored anchor scales about its centre",
         {0.5f, 0.5f},
         true,
         {0, 0},
         {100, 50},
         0.5f,
         0.5f,
         {25, 12.5f, 50, 25}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setAnchorPoint(c.anchor);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setPosition(c.position);
        n->setContentSize(c.size);
        n->setScale(c.sx, c.sy);
        Rect b = n->getBoundingBox();
        EXPECT_FLOAT_EQ(b.origin.x, c.box.origin.x);
        EXPECT_FLOAT_EQ(b.origin.y, c.box.origin.y);
        EXPECT_FLOAT_EQ(b.size.width, c.box.size.width);
        EXPECT_FLOAT_EQ(b.size.height, c.box.size.height);
    }
}

TEST_F(NodeTest, NormalizedPositionCentresInParentAndFollowsResize) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Sprite* child = Sprite::create();
    child->setContentSize(Size(20, 10));
    parent->addChild(child);
    // The position is a fraction of the parent's size: half of 200 x 100 is (100, 50). The
    // sprite's anchor is its centre, so its box starts at 100 - 10 = 90 and 50 - 5 = 45.
    child->setNormalizedPosition(Vec2(0.5f, 0.5f));
    EXPECT_EQ(child->getPosition(), Vec2(100, 50));
    Rect b = child->getBoundingBox();
    EXPECT_FLOAT_EQ(b.origin.x, 90);
    EXPECT_FLOAT_EQ(b.origin.y, 45);
    // The child is not touched again: the fraction is kept, and the position follows the parent's
    // new size.
    parent->setContentSize(Size(400, 300));
    EXPECT_EQ(child->getPosition(), Vec2(200, 150));
}

TEST_F(NodeTest, ConversionsBetweenWorldAndNodeSpaceAreInverse) {
    Node* a = Node::create();
    a->setPosition(50, 60);
    a->setScale(2);
    Node* b = Node::create();
    b->setContentSize(Size(10, 10));
    b->setAnchorPoint(Vec2(0.5f, 0.5f));
    b->setPosition(5, 5);
    a->addChild(b);
    Vec2 world = b->convertToWorldSpace(Vec2(0, 0));
    EXPECT_FLOAT_EQ(world.x, 50);   // b's corner at (0,0) of a, which sits at (50,60)
    EXPECT_FLOAT_EQ(world.y, 60);
    // Undoes the parent first, (70 - 50) / 2 = 10 and (80 - 60) / 2 = 10; b's own corner lies at
    // (0, 0) of a, so nothing more is subtracted.
    Vec2 back = b->convertToNodeSpace(Vec2(70, 80));
    EXPECT_FLOAT_EQ(back.x, 10);
    EXPECT_FLOAT_EQ(back.y, 10);
    Rect wb = b->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(wb.size.width, 20);
}

TEST_F(NodeTest, ChildrenDrawInZThenInsertionOrder) {
    Node* root = Node::create();
    root->setName("root");
    // The root is visited between its negative children and the rest. Equal z keeps the order of
    // adding: b before e at -1, a before d at 0.
    const std::pair<const char*, int> kids[] = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}};
    for (auto& [name, z] : kids) root->addChild(Node::create(), z, name);
    std::vector<std::string> order;
    root->walkInDrawOrder([&](Node* n) { order.push_back(n->getName()); });
    EXPECT_EQ(order, (std::vector<std::string>{"b", "e", "root", "a", "d", "c"}));
    root->getChildByName("c")->setLocalZOrder(-5);
    order.clear();
    root->walkInDrawOrder([&](Node* n) { order.push_back(n->getName()); });
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "e", "root", "a", "d"}));
}

TEST_F(NodeTest, NamesFindOneLevelAndRemovalReleasesTheChild) {
    Node* root = Node::create();
    // Keeps the root alive through the drain below, which gives up the pool's references. After it
    // the child is held by its parent alone.
    root->retain();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild, 0, "BookSelf@QuitPop");
    root->addChild(child, 0, "BookSelf@ManagePop");
    AutoreleasePool::drain();
    EXPECT_EQ(root->getChildByName("BookSelf@ManagePop"), child);
    EXPECT_EQ(root->getChildByName("BookSelf@QuitPop"), nullptr);   // one level only
    // A second reference, so that the child can still be examined once its parent has let go of
    // it.
    child->retain();
    EXPECT_EQ(child->getReferenceCount(), 2u);
    root->removeChildByName("BookSelf@ManagePop");
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    child->release();
    root->removeChildByName("absent");   // nothing happens
    root->release();
}

TEST_F(NodeTest, LayersArePlacedByTheirBottomLeftCorner) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 0), 80, 40);
    layer->setPosition(10, 20);
    Rect b = layer->getBoundingBox();
    EXPECT_FLOAT_EQ(b.origin.x, 10);
    EXPECT_FLOAT_EQ(b.origin.y, 20);
    Layer* full = Layer::create();
    EXPECT_EQ(full->getContentSize(), Size(200, 300));   // the visible size
}

TEST_F(NodeTest, MenuCentresItsItemInTheParent) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 0), 80, 40);
    layer->setPosition(100, 100);
    Sprite* normal = Sprite::create();
    normal->setContentSize(Size(20, 10));
    // The selected sprite has no size, so the item's 20 x 10 can only come from the normal one.
    auto* item = MenuItemSprite::create(normal, Sprite::create(), [](Ref*) {});
    ASSERT_EQ(item->getContentSize(), Size(20, 10));
    // This form takes a list of items, and the null pointer ends it.
    Menu* menu = Menu::create(item, nullptr);
    layer->addChild(menu);
    Rect box = item->getWorldBoundingBox();
    // Layer corner plus half the layer less half the item: 130 across and 115 up.
    EXPECT_FLOAT_EQ(box.origin.x, 100 + 40 - 10);
    EXPECT_FLOAT_EQ(box.origin.y, 100 + 20 - 5);
}
