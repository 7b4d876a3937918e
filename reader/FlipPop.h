// FlipPop: the flip-mode panel, a separator and one row of up to four FlipNode choices
// (the first four flip rows; fewer rows draw fewer choices). Height a + b.
#pragma once
#include "engine2d/Node.h"
#include "reader/PanelMetrics.h"

class FlipPop : public e2d::Node {
public:
    FlipPop() = default;
    static FlipPop* create_flipPop_node();
    bool init_flipPop();
    float get_flipPop_height() const { return m_.a + m_.b; }
    void refreshOfFlip();   // draw the list again

private:
    void draw_flipPop_interval();
    void draw_flipPop_separator();
    void draw_flipPop_row();
    void draw_flipPop_list();

    PanelMetrics m_;
    e2d::Node* row_ = nullptr;   // owned by the tree
};
