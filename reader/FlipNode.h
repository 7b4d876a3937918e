// FlipNode: one flip-mode choice of the flip panel. The selected mode is a plain accent
// picture; any other is a button that stores the mode and, 0.18 s later, has the menu redraw
// the panel (dropped when the panel is removed first).
#pragma once
#include "engine2d/Node.h"
#include "engine2d/Variant.h"

namespace e2d {
class Ref;
}

class FlipNode : public e2d::Node {
public:
    FlipNode() = default;
    static FlipNode* create_flipNode_node(float width, float height, const e2d::VariantMap& row);
    bool init_flipNode(float width, float height, const e2d::VariantMap& row);
    void jumpToFlip(e2d::Ref* sender);
    void draw_flipNode_view();

private:
    e2d::VariantMap row_;
};
