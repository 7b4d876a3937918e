// FormatPop: one format choice of the reading-settings panel, like FlipNode with the row's
// "icons" and "formatmodel". A choice stores the format and, 0.18 s later, has the menu
// redraw the format row and the page laid out again.
#pragma once
#include "engine2d/Node.h"
#include "engine2d/Variant.h"

namespace e2d {
class Ref;
}

class FormatPop : public e2d::Node {
public:
    FormatPop() = default;
    static FormatPop* create_formatPop_node(float width, float height, const e2d::VariantMap& row);
    bool init_formatPop(float width, float height, const e2d::VariantMap& row);
    void jumpToFormat(e2d::Ref* sender);
    void draw_formatPop_view();

private:
    e2d::VariantMap row_;
};
