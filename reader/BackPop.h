// BackPop: one background swatch of the reading-settings panel. The selected background of
// the current mode shows its "iconsed" picture; any other is a button of its "icons" that
// stores the choice for the row's mode and, 0.18 s later, has the menu redraw the swatches,
// the day/night item and the page background.
#pragma once
#include "engine2d/Node.h"
#include "engine2d/Variant.h"

namespace e2d {
class Ref;
}

class BackPop : public e2d::Node {
public:
    BackPop() = default;
    static BackPop* create_backPop_node(float width, float height, const e2d::VariantMap& row);
    bool init_backPop(float width, float height, const e2d::VariantMap& row);
    void jumpToBack(e2d::Ref* sender);
    void draw_backPop_view();

private:
    e2d::VariantMap row_;
};
