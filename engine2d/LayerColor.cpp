/*
 * Fills a rectangle with the node's own colour and opacity, read at each draw, so later changes to
 * either show without further work here. The create() overloads all end in initWithColor().
 */
#include "LayerColor.h"

#include "Director.h"
#include "Renderer.h"

namespace e2d {

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init(), which sets the visible size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // At zero opacity the fill would change nothing, so it is skipped.
    if (getOpacity() == 0) return;
    const Color3B& c = getColor();
    const Size& s = getContentSize();
    renderer.fillRect(Rect(0, 0, s.width, s.height), nodeToWorld, Color4B(c.r, c.g, c.b, getOpacity()));
}

}   // namespace e2d
