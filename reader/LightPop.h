// LightPop: the brightness panel: a separator and a row holding the dimmer (-5), a slider of
// 0..200 and the brighter (+5). Every change is stored at once and the overlay is redrawn
// 0.08 s later. Height a + b.
#pragma once
#include "engine2d/Node.h"
#include "reader/PanelMetrics.h"

namespace e2d {
class Ref;
class Slider;
}   // namespace e2d

class LightPop : public e2d::Node {
public:
    LightPop() = default;
    static LightPop* create_lightPop_node();
    bool init_lightPop();
    float get_lightPop_height() const { return m_.a + m_.b; }
    void valueChanged(e2d::Ref* sender);
    void jumpToMin(e2d::Ref* sender);
    void jumpToMax(e2d::Ref* sender);
    void draw_brightness_reader();

    // The stepped brightness of the two buttons, kept within 0..200.
    static float dimmer(float brightness);
    static float brighter(float brightness);

private:
    void draw_lightPop_interval();
    void draw_lightPop_separator();
    void draw_lightPop_row();
    void draw_lightPop_min();
    void draw_lightPop_max();
    void draw_lightPop_slider();
    void scheduleRedraw();

    PanelMetrics m_;
    e2d::Node* row_ = nullptr;        // owned by the tree
    e2d::Slider* slider_ = nullptr;   // owned by the tree
};
