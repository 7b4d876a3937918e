/*
 * Builds nodes sized to the director's visible size, which init() reads once; create() returns
 * them autoreleased, or null when init() fails.
 */
#include "Layer.h"

#include "Director.h"

namespace e2d {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}   // namespace e2d
