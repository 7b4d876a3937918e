/*
 * Fits a frame into a drawable and maps points between window and world. toWorld and toWindow undo
 * each other, using the scale and viewport that showAll computed, and both flip the y axis, since
 * windows count downwards and the world upwards.
 */
#include "ViewFit.h"

#include <algorithm>
#include <cmath>

namespace e2d {

ViewFit ViewFit::showAll(const Size& frame, const Size& drawable) {
    ViewFit fit;
    fit.viewport = Rect(0, 0, frame.width, frame.height);
    if (frame.width <= 0 || frame.height <= 0 || drawable.width <= 0 || drawable.height <= 0) return fit;
    // The smaller ratio keeps both sides inside: a 100x200 frame in 300x400 gives min(3, 2) = 2,
    // hence a 200x400 viewport.
    fit.scale = std::min(drawable.width / frame.width, drawable.height / frame.height);
    // The side that fills the drawable is exact; the other is rounded to whole pixels.
    float w = std::min(drawable.width, std::round(frame.width * fit.scale));
    float h = std::min(drawable.height, std::round(frame.height * fit.scale));
    // Rounding down keeps the origin on whole pixels; when the leftover is odd, the right or
    // bottom bar is one pixel wider.
    fit.viewport = Rect(std::floor((drawable.width - w) / 2), std::floor((drawable.height - h) / 2), w, h);
    return fit;
}

bool ViewFit::isLetterboxed(const Size& drawable) const {
    return viewport.origin.x > 0 || viewport.origin.y > 0 || viewport.size.width < drawable.width ||
           viewport.size.height < drawable.height;
}

Vec2 ViewFit::toWorld(const Vec2& p, float density, float frameHeight) const {
    // Density is applied first because the viewport is in pixels. With scale 2, viewport x 50 and
    // density 2, window x 50 gives (100 - 50) / 2 = 25.
    float x = (p.x * density - viewport.origin.x) / scale;
    float yDown = (p.y * density - viewport.origin.y) / scale;
    return Vec2(x, frameHeight - yDown);
}

Vec2 ViewFit::toWindow(const Vec2& p, float density, float frameHeight) const {
    float x = viewport.origin.x + p.x * scale;
    float y = viewport.origin.y + (frameHeight - p.y) * scale;
    return Vec2(x / density, y / density);
}

}   // namespace e2d
