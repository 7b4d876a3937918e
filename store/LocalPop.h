// LocalPop: the badge of a store row that says whether the store book is on the shelf. A book
// still installing shows "store_029.png" with "store_031.png" and is looked up again every
// 3 s until it is installed; an installed book shows "store_029.png" with "store_030.png";
// a store name that is not on the shelf shows nothing.
#pragma once
#include <string>

#include "engine2d/Node.h"

namespace e2d {
class LayerColor;
class SpriteFrameCache;
}   // namespace e2d

class LocalPop : public e2d::Node {
public:
    static constexpr float kRefresh = 3.0f;   // seconds between look-ups while installing

    // storename: title + "-" + author, as the store rows give it. nullptr on failure.
    static LocalPop* create_localPop_node(const std::string& storename, float width, float height);
    bool init_localPop(const std::string& storename, float width, float height);

    void draw_localPop_layer();                // container width x height at (0, 0)
    void draw_localPop_sprite_02();            // badge while installing
    void draw_localPop_sprite_03();            // badge when installed
    void draw_localPop_refresh(float delay);   // the 3 s look-up

    bool isRefreshing() const;
    bool isInstalledShown() const { return installedShown_; }

protected:
    LocalPop() = default;
    friend class ScreenFactory;

private:
    void drawBadge(const std::string& mark);

    e2d::SpriteFrameCache* cache_ = nullptr;
    e2d::LayerColor* container_ = nullptr;   // owned by the tree
    float width_ = 0, height_ = 0;
    std::string storename_;
    bool installedShown_ = false;
};
