// Page background tiles: a base colour with grain and soft blotches from value noise whose
// lattice wraps at the tile's edges, so the tile repeats without a seam at any pixel size.
#pragma once
#include <cairo.h>

#include <string>

namespace assetgen {

struct TileStyle {
    std::string base = "#f4f2ee";   // mean colour
    double blotch = 6;              // amplitude of the soft, large-scale variation (0..255)
    double grain = 4;               // amplitude of the fine grain (0..255)
    double fibre = 0;               // amplitude of horizontal fibres (paper), 0 for none
    unsigned seed = 1;
};

// Fills the whole image surface (ARGB32, opaque result) with the texture.
void paintTile(cairo_surface_t* surface, const TileStyle& style);

}   // namespace assetgen
