/*
 * Scans a picture's alpha values for the smallest rectangle around its visible pixels, then widens
 * it within the picture's bounds.
 */
#include "tools/assetgen/FrameTrim.h"

#include <algorithm>
#include <cstdint>

namespace assetgen {

TrimBox trimBox(cairo_surface_t* picture) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;   // the visible pixels, inclusive
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // In ARGB32 alpha is the top byte of the native 32-bit word.
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {0, 0, 1, 1};
    // Visible columns 0 to 9 of 20 become 0 to 10, a width of 11.
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(w - 1, x1 + 1);
    y1 = std::min(h - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}   // namespace assetgen
