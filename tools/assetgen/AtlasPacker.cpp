/*
 * Packs rectangles into rows of a texture and picks the texture's size. packRects sorts a list of
 * indices, tries a set of fixed widths through packAt and keeps the best result. The positions are
 * written into the caller's rectangles, whose order does not change.
 */
#include "tools/assetgen/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

namespace {

// Shelf packing at a fixed texture width; answers the height used.
int packAt(std::vector<PackedRect>& rects, const std::vector<size_t>& order, int width, int padding) {
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const int w = rects[i].width + 2 * padding, h = rects[i].height + 2 * padding;
        // Closes the row and starts the next above its tallest entry. packRects skips widths below
        // the widest rectangle, so one always fits in an empty row.
        if (x + w > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        rects[i].x = x + padding;
        rects[i].y = y + padding;
        x += w;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

}   // namespace

AtlasSize packRects(std::vector<PackedRect>& rects, int padding) {
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rects[a].height != rects[b].height) return rects[a].height > rects[b].height;
        return rects[a].width > rects[b].width;
    });
    int widest = 1;
    for (const auto& r : rects) widest = std::max(widest, r.width + 2 * padding);
    AtlasSize best{};
    long bestArea = -1;
    for (int width : {256, 512, 768, 1024, 1536, 2048, 3072, 4096, 8192}) {
        if (width < widest) continue;
        // An empty list packs to height 0, which is raised to 1.
        const int height = std::max(1, packAt(rects, order, width, padding));
        const long area = long(width) * height;
        // Prefer a smaller area; among near-equal areas prefer a squarer texture.
        if (bestArea < 0 || area * 100 < bestArea * 97 ||
            (area <= bestArea * 103 / 100 && std::max(width, height) < std::max(best.width, best.height))) {
            // Example: after 256 x 1000, a 512 x 510 texture is 2% larger but wins with its
            // shorter long side.
            best = {width, height};
            bestArea = area;
        }
    }
    // Each trial overwrote the positions, so the chosen width is packed once more.
    packAt(rects, order, best.width, padding);
    return best;
}

}   // namespace assetgen
