/*
 * Fills an image surface pixel by pixel with a base colour shifted by hashed lattice noise. Three
 * coarse noise fields make the blotch, and a fine one and a stretched one make grain and fibre;
 * the style weights them and their sum moves the colour channels. Each field has its own seed
 * offset, so the patterns differ. No random state is kept, so equal style and size give an equal
 * tile.
 */
#include "tools/assetgen/TileTexture.h"

#include "tools/assetgen/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// Deterministic hash of a lattice point to [-1, 1].
double lattice(unsigned seed, int x, int y) {
    uint32_t h = seed * 0x9e3779b9u ^ static_cast<uint32_t>(x) * 0x85ebca6bu ^ static_cast<uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The low 24 bits are scaled so that 0 gives -1 and 0xffffff gives 1.
    return (h & 0xffffff) / double(0xffffff) * 2.0 - 1.0;
}

// The slope is zero at t = 0 and t = 1, so neighbouring cells meet without a crease; 0.25 maps to
// about 0.156.
double smooth(double t) { return t * t * (3 - 2 * t); }

// Value noise at (u, v) in [0, 1) with `cells` lattice cells per tile edge, wrapping.
double periodicNoise(unsigned seed, double u, double v, int cellsX, int cellsY) {
    const double x = u * cellsX, y = v * cellsY;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = smooth(x - x0), fy = smooth(y - y0);
    auto at = [&](int ix, int iy) {
        // With 3 cells, index 3 wraps to 0, so the last cell blends into the first column. Adding
        // the cell count keeps negative indices in range too.
        return lattice(seed, ((ix % cellsX) + cellsX) % cellsX, ((iy % cellsY) + cellsY) % cellsY);
    };
    const double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}   // namespace

void paintTile(cairo_surface_t* surface, const TileStyle& style) {
    // Cairo must finish pending drawing before the pixels are touched directly, and be told of the
    // change afterwards.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    double r, g, b, a;
    parseColour(style.base, r, g, b, a);
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may exceed w * 4, so each row starts from the byte pointer.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double blotch = 0.55 * periodicNoise(style.seed, u, v, 3, 3) +
                                  0.30 * periodicNoise(style.seed + 1, u, v, 7, 7) +
                                  0.15 * periodicNoise(style.seed + 2, u, v, 16, 16);
            // Fine grain: noise at about one lattice cell per design pixel pair, so its look
            // does not change between the screen classes.
            const int fineX = std::max(8, w / 2), fineY = std::max(8, h / 2);
            const double grain = periodicNoise(style.seed + 3, u, v, fineX, fineY);
            // Five cells across against many down stretch the noise into horizontal streaks.
            const double fibre = periodicNoise(style.seed + 4, u, v, 5, std::max(8, h / 3));
            const double delta = style.blotch * blotch + style.grain * grain + style.fibre * fibre;
            const uint8_t R = clampByte(r * 255 + delta), G = clampByte(g * 255 + delta),
                          B = clampByte(b * 255 + delta * 0.9);
            // Alpha is fixed at 255, so premultiplied and plain values are equal; the alpha of the
            // base colour is not used.
            row[x] = 0xff000000u | (uint32_t(R) << 16) | (uint32_t(G) << 8) | B;
        }
    }
    cairo_surface_mark_dirty(surface);
}

}   // namespace assetgen
