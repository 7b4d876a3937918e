// Rasterised glyphs for drawing text: FreeType renders each character of a face at a raster
// size once (hinted, 8-bit coverage) and keeps the bitmap. The raster size is the face's own
// size times a scale (the renderer's pixels per design unit), so text in a window denser than
// the frame is rendered at the window's pixels. Measurement never uses these bitmaps; it uses
// FontFace's unhinted advances at the face's own size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace e2d {

class FontFace;

struct Glyph {
    int width = 0, rows = 0;         // bitmap size in pixels
    int left = 0, top = 0;           // bitmap origin relative to the pen on the baseline (y up)
    std::vector<uint8_t> coverage;   // rows x width, top row first
};

namespace GlyphCache {
// The glyph of `cp` in `face` rasterised at `scale` times the face's size; an empty glyph when
// FreeType cannot render it. Glyphs at the faces' own sizes are kept for the program's life.
// Those of other sizes are kept for one scale at a time: asking with a new scale drops the
// glyphs of the last one (a window resized through many sizes keeps only the current one),
// so a reference to such a glyph is good until the next call with another scale.
const Glyph& get(FontFace* face, char32_t cp, float scale = 1);
size_t size();   // glyphs held
}   // namespace GlyphCache

}   // namespace e2d
