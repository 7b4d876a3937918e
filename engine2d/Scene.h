// The root of what the director shows: a node of the visible size at (0,0). A scene is run or
// replaced by the director; there is no scene stack. Its title becomes the window's title
// when it takes over ("" = the view's own name).
#pragma once
#include <string>

#include "engine2d/Node.h"

namespace e2d {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;   // content size = the director's visible size
    void setTitle(const std::string& title) { title_ = title; }
    const std::string& getTitle() const { return title_; }

protected:
    Scene();

private:
    std::string title_;
};

}   // namespace e2d
