// A full-screen node that takes input: content size = the visible size, placed by its
// bottom-left corner (the anchor point is ignored for positioning).
#pragma once
#include "engine2d/Node.h"

namespace e2d {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

}   // namespace e2d
