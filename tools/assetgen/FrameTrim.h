// The part of a drawn frame that a sheet stores: the frame's visible pixels with one
// transparent pixel around them (where the frame has room), so that a renderer that filters
// at the edge of the stored part meets transparency as it would in the whole frame.
#pragma once
#include <cairo.h>

namespace assetgen {

struct TrimBox {
    int x = 0, y = 0;            // top left in the frame's pixels
    int width = 0, height = 0;   // at least 1 x 1
};

// The stored box of an ARGB32 picture. A picture without a visible pixel keeps one
// transparent pixel at its top left; an opaque one is kept whole.
TrimBox trimBox(cairo_surface_t* picture);

}   // namespace assetgen
