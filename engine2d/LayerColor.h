// A layer filled with one colour; its alpha is the node's opacity. RGBA 0,0,0,0 is fully
// transparent, and because opacity does not cascade its children still show.
#pragma once
#include "engine2d/Layer.h"

namespace e2d {

class LayerColor : public Layer {
public:
    static LayerColor* create();                       // transparent, visible size
    static LayerColor* create(const Color4B& color);   // visible size
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;
};

}   // namespace e2d
