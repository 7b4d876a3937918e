// Places rectangles in a texture: rows ("shelves") filled tallest first, each rectangle with
// a border of its own so linear filtering never mixes neighbouring frames.
#pragma once
#include <vector>

namespace assetgen {

struct PackedRect {
    int width = 0, height = 0;   // in
    int x = 0, y = 0;            // out: top-left of the rectangle itself (border excluded)
};

struct AtlasSize {
    int width = 0, height = 0;
};

// Packs every rectangle with `padding` pixels of border on each side and answers the texture
// size, choosing among a few texture widths the one with the smallest area.
AtlasSize packRects(std::vector<PackedRect>& rects, int padding);

}   // namespace assetgen
