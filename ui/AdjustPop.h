// AdjustPop: the brightness overlay, a black layer of the visible size whose opacity is
// (200 - stored brightness) in its low 8 bits, so 200 leaves the screen clear and 0 dims it
// by 200 of 255. Hosts add it at z-order 999 ("BookChapter@AdjustPop", "BookType@AdjustPop")
// so it lies over everything; it takes no touches.
#pragma once
#include "engine2d/Node.h"

class AdjustPop : public e2d::Node {
public:
    AdjustPop() = default;
    static AdjustPop* create_adjustPop_node();   // nullptr when the node cannot initialise
    bool init_adjustPop();
    void adjustOfBrightness();   // redraw from the stored brightness

    // The overlay's opacity for a brightness value.
    static uint8_t opacityFor(float brightness);
    // The stored brightness (200 when none is stored), read once and reused until a setting is
    // stored (SettingsVersion) or it is forgotten: every page of a reading session draws the
    // overlay.
    static float brightness();
    static void forgetBrightness();

private:
    void draw_adjustPop_scene();
};
