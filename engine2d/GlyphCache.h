// Rasterised glyphs for drawing text: FreeType renders each character of a face once
// (hinted, 8-bit coverage) and keeps the bitmap. Measurement never uses these bitmaps; it
// uses FontFace's unhinted advances.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace e2d {

class FontFace;

struct Glyph {
    int width = 0, rows = 0;     // bitmap size in pixels
    int left = 0, top = 0;       // bitmap origin relative to the pen on the baseline (y up)
    std::vector<uint8_t> coverage;   // rows x width, top row first
};

namespace GlyphCache {
// The glyph of `cp` in `face`; an empty glyph when FreeType cannot render it.
const Glyph& get(FontFace* face, char32_t cp);
size_t size();   // glyphs held
}

}  // namespace e2d
