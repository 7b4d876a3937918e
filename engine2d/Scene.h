// The root of what the director shows: a node of the visible size at (0,0). A scene is run or
// replaced by the director; there is no scene stack.
#pragma once
#include "engine2d/Node.h"

namespace e2d {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;   // content size = the director's visible size

protected:
    Scene();
};

}  // namespace e2d
