// Draws one frame of the design table at the pixel size of a screen class.
#pragma once
#include <cairo.h>

#include <string>

#include "tools/assetgen/DesignTable.h"
#include "tools/assetgen/TextPainter.h"

namespace assetgen {

struct PaintContext {
    std::string sourceDir;     // assets/ (SVG files are relative to it)
    std::string defaultFont;   // the typeface of the text pictures
    const DesignTable* table = nullptr;
    TextPainter* text = nullptr;
};

// A new ARGB32 surface of width x height pixels holding the frame; nullptr with a message in
// error when its source cannot be drawn (a missing SVG, an unknown kind, a missing font).
cairo_surface_t* paintFrame(const FrameSpec& frame, int width, int height, const PaintContext& context,
                            std::string& error);

}   // namespace assetgen
