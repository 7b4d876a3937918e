// PanelMetrics: the metrics the settings panels share (V = visible size).
//   a   separator height, width of "default_017.png"     b   row height, width of "default_016.png"
//   w4  width of "read_interval_004.png"                  hi  item height, width of "read_interval_007.png"
//   e   (V.width - w4) / 5                                item x = w4 / 2 + a multiple of e
#pragma once
#include "engine2d/Types.h"

namespace e2d {
class SpriteFrameCache;
}

struct PanelMetrics {
    e2d::Size visible;
    float a = 0, b = 0, w4 = 0, hi = 0, e = 0;

    static PanelMetrics compute(e2d::SpriteFrameCache* cache);
    // x of the i-th of four choices spread over 4e: w4 / 2 + {0, 4e/3, 8e/3, 4e}[i].
    float choiceX(int i) const { return w4 / 2 + i * 4 * e / 3; }
};
