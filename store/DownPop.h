// DownPop: the store's navigation bar, five tabs side by side (bookshelf, recommended,
// categories, popular, search), drawn into the host's bottom-bar layer. The host's own tab is
// drawn selected (tinted icon, no button); every other tab replaces the running scene with its
// screen: the bookshelf slides in from the left, the store tabs switch at once.
#pragma once
#include "engine2d/LayerColor.h"
#include "engine2d/Node.h"

namespace e2d {
class SpriteFrameCache;
}

class DownPop : public e2d::Node {
public:
    DownPop() = default;

    static DownPop* create_downPop_node(bool recommend, bool category, bool popular, bool search);
    bool init_downPop(bool recommend, bool category, bool popular, bool search);

    void draw_downPop_interval();
    void draw_downPop_tiled();
    void draw_downPop_book();
    void draw_downPop_recommend();
    void draw_downPop_recommend_selected();
    void draw_downPop_category();
    void draw_downPop_category_selected();
    void draw_downPop_popular();
    void draw_downPop_popular_selected();
    void draw_downPop_search();
    void draw_downPop_search_selected();

    void jumpToBook();
    void jumpToRecommend();
    void jumpToCategory();
    void jumpToPopular();
    void jumpToSearch();

    float tabWidth() const { return t_; }
    float barHeight() const { return h_; }

private:
    // A tab in its normal state at column `column`: the darkening button and the icon.
    void addNormalTab(int column, const char* icon, void (DownPop::*action)());
    void addSelectedTab(int column, const char* icon);

    e2d::SpriteFrameCache* cache_ = nullptr;
    bool recommend_ = false, category_ = false, popular_ = false, search_ = false;
    e2d::LayerColor* bar_ = nullptr;   // owned by the tree
    float h_ = 0, t_ = 0;
};
