// How the frame (the design resolution) sits in a window's drawable: scaled by one factor in
// both directions to the largest size that fits, so its aspect is kept, and centred; what is
// left over on two sides are the letterbox bars. Drawable pixels, origin top left.
//
// On a HiDPI display the drawable has more pixels than the window has units (its density);
// the fit is made in pixels, so the frame is drawn at the display's real pixel density.
#pragma once
#include "engine2d/Types.h"

namespace e2d {

struct ViewFit {
    float scale = 1;   // drawable pixels per design unit
    Rect viewport;     // where the frame lands, whole pixels

    // The fit of `frame` in `drawable`. A frame or drawable without area gives scale 1 and
    // the frame's own rectangle (a minimised window keeps what it had).
    static ViewFit showAll(const Size& frame, const Size& drawable);

    // True when the frame leaves part of `drawable` uncovered (there are bars).
    bool isLetterboxed(const Size& drawable) const;
    // A point in window units (`density` drawable pixels per unit) in world coordinates of a
    // frame of height `frameHeight` (design units, origin bottom left). Points on the bars
    // land outside the frame.
    Vec2 toWorld(const Vec2& windowPoint, float density, float frameHeight) const;
    // The other way: a world point in window units.
    Vec2 toWindow(const Vec2& worldPoint, float density, float frameHeight) const;
};

}   // namespace e2d
