// DefaultPop: the tiled background of every screen, added first so it lies below everything.
// The frame "default_001.png" (w x h) is laid as nx = floor(visW / w) by ny = floor(visH / h)
// tiles of visW / nx by visH / ny, each a transparent layer holding the frame centred,
// scaled to the tile and tinted f4f4f4. A visible size smaller than the frame in either
// direction gives no tiles at all.
//
// In a window of another shape than the frame, the bars around the frame take the page's
// colour: the mean colour of the tile frame, tinted (showPageColour; the reading page calls
// it for its own background).
#pragma once
#include <string>

#include "engine2d/Node.h"

class DefaultPop : public e2d::Node {
public:
    static DefaultPop* create_defaultPop_node();   // nullptr when the node cannot initialise
    bool init_defaultPop();

    // Whole tiles of `tile` that fit in `visible` (0 for an empty frame).
    static int tileCount(float visible, float tile);
    // The mean colour of `frame` times `tint` into `colour`; false (colour unchanged) when the
    // frame is not loaded.
    static bool pageColour(const std::string& frame, const e2d::Color3B& tint, e2d::Color3B& colour);
    // The letterbox colour := pageColour; nothing when the frame is not loaded.
    static void showPageColour(const std::string& frame, const e2d::Color3B& tint);

    int columns() const { return columns_; }
    int rows() const { return rows_; }

protected:
    DefaultPop() = default;
    friend class ScreenFactory;

private:
    void draw_defaultPop_tiles();
    int columns_ = 0, rows_ = 0;
};
