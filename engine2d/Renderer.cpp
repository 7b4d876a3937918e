/*
 * Draws textures and filled rectangles through SDL, turning world rectangles (y up) into screen
 * pixels (y down) on the way. With SDL's software renderer, pictures are prepared at their final
 * size and tint and copied straight into the target surface where possible; SDL's texture calls
 * are the fallback. Both routes obey one clip stack, which applyClip() hands to SDL and blit()
 * hands to the surface. beginOffscreen() and endOffscreen() redirect drawing to a layer and lay it
 * back with a single opacity; they work as a pair and do not nest.
 */
#include "Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "ScaledTextureCache.h"
#include "Texture.h"

namespace e2d {

namespace {
// Ids of the renderers that still exist. An id can be checked after its renderer is gone, when a
// pointer could no longer be used.
std::set<unsigned>& aliveRenderers() {
    static std::set<unsigned> ids;
    return ids;
}
// Starts at 1 because a layerId_ of 0 means that the layer has no id yet.
unsigned nextRendererId = 1;

// Rounds both edges of a screen rectangle to whole pixels, so that quads which share an edge
// (the tiles of a background) meet without a gap or an overlap whatever their fractional
// sizes. Something thinner than a pixel keeps one pixel rather than vanishing.
SDL_FRect snapToPixels(const Rect& r) {
    // Edges are rounded, not sizes. Tiles 10.4 wide starting at 0 cover 0 to 10 and then 10 to 21:
    // the widths differ, but the shared edge is the same.
    float x0 = std::round(r.origin.x), y0 = std::round(r.origin.y);
    float x1 = std::round(r.origin.x + r.size.width), y1 = std::round(r.origin.y + r.size.height);
    if (x1 <= x0) x1 = x0 + 1;
    if (y1 <= y0) y1 = y0 + 1;
    return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

// Alpha goes in the top byte, as in an ARGB8888 pixel; the value is also the key of swatch_. Red
// at alpha 128 gives 0x80FF0000.
uint32_t argb(const Color4B& c) { return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// Rounds outwards so that partly covered pixels stay inside: 10.3 to 20.2 becomes 10 to 21. The
// 0.001 stops float noise from adding a pixel, so an edge at 20.0005 still ends at 20.
SDL_Rect toIntRect(const Rect& r) {
    int x0 = int(std::floor(r.origin.x + 0.001f)), y0 = int(std::floor(r.origin.y + 0.001f));
    int x1 = int(std::ceil(r.getMaxX() - 0.001f)), y1 = int(std::ceil(r.getMaxY() - 0.001f));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}   // namespace

Renderer::Renderer(SDL_Renderer* renderer, const Size& designSize, SDL_Surface* surface)
    : renderer_(renderer), designSize_(designSize), id_(nextRendererId++) {
    aliveRenderers().insert(id_);
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Stays unset for other renderers, which makes blitsDirectly() false and sends all drawing
    // through SDL. The surface is not freed here, while the SDL renderer is destroyed by the
    // destructor.
    if (software_) surface_ = surface;
}

Renderer::~Renderer() {
    // If a layer is still open, the members are swapped back first; otherwise the surface passed
    // to the constructor would be freed as the layer's.
    if (inLayer_) swapOffscreen();
    aliveRenderers().erase(id_);
    aliveRenderers().erase(layerId_);
    for (auto& [key, t] : swatch_) t->release();
    if (offscreen_) SDL_DestroyTexture(offscreen_);
    if (layerRenderer_) SDL_DestroyRenderer(layerRenderer_);
    if (layerSurface_) SDL_FreeSurface(layerSurface_);
    if (renderer_) SDL_DestroyRenderer(renderer_);   // frees every SDL texture made for it
}

bool Renderer::isAlive(unsigned id) { return aliveRenderers().count(id) != 0; }

void Renderer::setDesignSize(const Size& size) { designSize_ = size; }

void Renderer::setContentScale(float scale) { contentScale_ = scale > 0 ? scale : 1; }

// The top edge in the world becomes the y origin on screen. At design height 320 and scale 2, the
// rectangle (10, 20, 30, 40) becomes (20, 520, 60, 80), since (320 - 60) * 2 = 520.
Rect Renderer::toScreen(const Rect& w) const {
    float s = contentScale_;
    return Rect(w.origin.x * s, (designSize_.height - w.getMaxY()) * s, w.size.width * s, w.size.height * s);
}

bool Renderer::smooth(const Texture* texture) const { return texture->isAntiAlias() || contentScale_ != 1; }

void Renderer::clear(const Color4B& c) {
    // Clips still pushed are dropped, so the new frame starts unclipped.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

// Two opposite corners are enough because node transforms only scale and move. A negative scale
// swaps the corners, hence the minimum and the absolute size; drawTexture() reads the mirroring
// from the signs of a and d.
static Rect worldQuad(const Rect& quad, const AffineTransform& t) {
    Vec2 a = t.apply(quad.origin);
    Vec2 b = t.apply(Vec2(quad.getMaxX(), quad.getMaxY()));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

void Renderer::drawTexture(Texture* texture, const Rect& source, bool rotated, const Rect& quad,
                           const AffineTransform& nodeToWorld, const Color3B& tint, uint8_t opacity,
                           bool opaqueSource) {
    if (!texture || opacity == 0 || quad.size.width <= 0 || quad.size.height <= 0) return;
    Rect dst = toScreen(worldQuad(quad, nodeToWorld));
    if (dst.size.width <= 0 || dst.size.height <= 0) return;
    int flip = SDL_FLIP_NONE;
    if (nodeToWorld.a < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (nodeToWorld.d < 0) flip |= SDL_FLIP_VERTICAL;
    SDL_Rect src{int(std::lround(source.origin.x)), int(std::lround(source.origin.y)),
                 int(std::lround(source.size.width)), int(std::lround(source.size.height))};
    bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    // Rotated or mirrored pictures go straight to SDL. For the others drawPrepared() takes the
    // scaled or tinted ones, and blit() the untinted ones already at their own size.
    if (!rotated && flip == SDL_FLIP_NONE) {
        SDL_FRect d = snapToPixels(dst);
        if (drawPrepared(texture, src, d, tint, opacity, opaqueSource)) return;
        if (!tinted && blit(texture->getSurface(), src, d, opacity, opaqueSource)) return;
    }
    SDL_Texture* tex = texture->sdlTexture(*this);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, opacity);
    SDL_ScaleMode mode = smooth(texture) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest, current;
    if (SDL_GetTextureScaleMode(tex, &current) != 0 || current != mode) SDL_SetTextureScaleMode(tex, mode);
    // Blending may be skipped only if the source is opaque and nothing fades it.
    SDL_SetTextureBlendMode(tex, opaqueSource && opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!rotated) {
        SDL_FRect d = snapToPixels(dst);
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, tex, &src, &d);
        else SDL_RenderCopyExF(renderer_, tex, &src, &d, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    // Stored turned clockwise: the region is h x w in the texture; turn it back by -90°
    // around the centre of a destination of swapped size.
    std::swap(src.w, src.h);
    float cx = dst.origin.x + dst.size.width / 2, cy = dst.origin.y + dst.size.height / 2;
    // A 40 x 20 target at (100, 50) has its centre at (120, 60), so d is 20 x 40 at (110, 40); the
    // quarter turn around that centre makes it cover the target exactly.
    SDL_FRect d{cx - dst.size.height / 2, cy - dst.size.width / 2, dst.size.height, dst.size.width};
    SDL_RenderCopyExF(renderer_, tex, &src, &d, -90.0, nullptr, SDL_RendererFlip(flip));
}

// A false result means nothing was drawn and the caller must use another way.
bool Renderer::drawPrepared(Texture* texture, const SDL_Rect& src, const SDL_FRect& d, const Color3B& tint,
                            uint8_t opacity, bool opaqueSource, bool always) {
    if (!software_) return false;
    // The pixel size SDL will give the copy (it truncates).
    int width = int(d.w), height = int(d.h);
    bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    // An untinted picture at its own size needs no preparing. The always flag lifts this for
    // fillRect(), whose 1 x 1 swatch may fill a single pixel.
    if (width <= 0 || height <= 0 || (width == src.w && height == src.h && !tinted && !always)) return false;
    Texture* prepared =
        ScaledTextureCache::instance().get(texture, src.x, src.y, src.w, src.h, width, height, tint, smooth(texture));
    if (prepared && blit(prepared->getSurface(), SDL_Rect{0, 0, width, height}, d, opacity, opaqueSource)) return true;
    SDL_Texture* tex = prepared ? prepared->sdlTexture(*this) : nullptr;
    if (!tex) return false;
    // The tint went into the prepared picture, so the colour modulation is set to white to avoid
    // applying it twice. Opacity is not part of the prepared picture and is applied here.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, opacity);
    SDL_SetTextureBlendMode(tex, opaqueSource && opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, tex, nullptr, &d);
    return true;
}

void Renderer::fillRect(const Rect& quad, const AffineTransform& nodeToWorld, const Color4B& c) {
    if (c.a == 0) return;
    Rect dst = toScreen(worldQuad(quad, nodeToWorld));
    if (dst.size.width <= 0 || dst.size.height <= 0) return;
    SDL_FRect d = snapToPixels(dst);
    // SDL's software renderer blends a filled rectangle pixel by pixel with divisions; a
    // picture of the colour (alpha included) at the rectangle's size blends several times
    // faster. An opaque colour is a plain fill.
    if (software_ && c.a != 255) {
        auto it = swatch_.find(argb(c));
        Texture* swatch = it != swatch_.end() ? it->second : makeSwatch(c);
        // The alpha is already in the swatch's pixel, so opacity is 255 and the source is not
        // marked opaque. If this fails, the plain SDL fill below does the work.
        if (swatch && drawPrepared(swatch, SDL_Rect{0, 0, 1, 1}, d, Color3B(255, 255, 255), 255, false, true)) return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &d);
}

bool Renderer::blit(SDL_Surface* picture, const SDL_Rect& src, const SDL_FRect& d, uint8_t opacity, bool opaqueSource) {
    // Only where SDL would copy the region pixel for pixel: unscaled, at its own size.
    if (!picture || !blitsDirectly() || int(d.w) != src.w || int(d.h) != src.h) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderFlush(renderer_);   // what SDL still holds is drawn first
    // This copy bypasses the SDL renderer, so its viewport and clip have to be set on the surface
    // by hand.
    if (clips_.empty()) {
        SDL_SetClipRect(surface_, &viewport);
    } else {
        SDL_Rect clip = toIntRect(clips_.back());
        // Clips are relative to the viewport and the surface is not: with the viewport at x 100, a
        // clip at x 20 starts at surface x 120.
        clip.x += viewport.x;
        clip.y += viewport.y;
        SDL_IntersectRect(&clip, &viewport, &clip);
        SDL_SetClipRect(surface_, &clip);
    }
    // The picture's own settings are put back afterwards: other copies are made from it too.
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(picture, &mode);
    SDL_SetSurfaceAlphaMod(picture, opacity);
    SDL_SetSurfaceBlendMode(picture, opaqueSource && opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect from = src;
    SDL_Rect to{viewport.x + int(d.x), viewport.y + int(d.y), src.w, src.h};
    SDL_BlitSurface(picture, &from, surface_, &to);
    // The blend mode returns to what it was, but the alpha is simply set to 255, so a picture
    // cannot keep an alpha modulation of its own across this call.
    SDL_SetSurfaceAlphaMod(picture, 255);
    SDL_SetSurfaceBlendMode(picture, mode);
    return true;
}

Texture* Renderer::makeSwatch(const Color4B& c) {
    if (swatch_.size() >= 64) {   // colours of an animation: start again rather than grow
        for (auto& [key, t] : swatch_) t->release();
        swatch_.clear();
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    *static_cast<uint32_t*>(s->pixels) = argb(c);
    Texture* t = Texture::createWithSurface(s);
    if (!t) return nullptr;
    // The map holds this reference until it is emptied above or the renderer is destroyed.
    t->retain();
    swatch_[argb(c)] = t;
    return t;
}

// Each entry is already cut by the ones below it, so only the top one ever has to be applied. A
// top of 0 to 100 and a new clip of 50 to 150 give 50 to 100; clips that do not meet give size 0.
void Renderer::pushClip(const Rect& worldRect) {
    Rect s = toScreen(worldRect);
    if (!clips_.empty()) {
        const Rect& top = clips_.back();
        float x0 = std::max(s.origin.x, top.origin.x), y0 = std::max(s.origin.y, top.origin.y);
        float x1 = std::min(s.getMaxX(), top.getMaxX()), y1 = std::min(s.getMaxY(), top.getMaxY());
        s = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(s);
    applyClip();
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = toIntRect(clips_.back());
    // One pixel outside the viewport lets nothing through, which is what an empty clip means here.
    if (r.w == 0 || r.h == 0) r = SDL_Rect{-10, -10, 1, 1};   // SDL treats an empty rect as "no clip"
    SDL_RenderSetClipRect(renderer_, &r);
}

// Exchanges the screen's set with the layer's, so the drawing methods need not know which one they
// use; a second call restores it. The id moves along because an SDL texture works only with the
// renderer that made it.
void Renderer::swapOffscreen() {
    std::swap(renderer_, layerRenderer_);
    std::swap(surface_, layerSurface_);
    std::swap(id_, layerId_);
}

bool Renderer::blitsDirectly() const { return surface_ && contentScale_ == 1; }

// On false no layer was opened, and drawing goes on where it went before.
bool Renderer::beginOffscreen() {
    if (inOffscreen_) return false;
    SDL_Rect viewport;   // the frame's pixels
    SDL_RenderGetViewport(renderer_, &viewport);
    int w = viewport.w, h = viewport.h;
    if (blitsDirectly()) {
        // The layer is kept between uses and made again only when the viewport size changes.
        if (!layerSurface_ || layerSurface_->w != w || layerSurface_->h != h) {
            if (layerRenderer_) SDL_DestroyRenderer(layerRenderer_);
            if (layerSurface_) SDL_FreeSurface(layerSurface_);
            layerRenderer_ = nullptr;
            layerSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (layerSurface_) layerRenderer_ = SDL_CreateSoftwareRenderer(layerSurface_);
            if (!layerRenderer_) return false;
            if (!layerId_) aliveRenderers().insert(layerId_ = nextRendererId++);
        }
        SDL_RenderFlush(renderer_);
        swapOffscreen();
        inOffscreen_ = inLayer_ = true;
        // The layer starts fully transparent, so only what is drawn on it reaches the screen.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        applyClip();
        return true;
    }
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    if (!offscreen_ || offscreenSize_.width != w || offscreenSize_.height != h) {
        if (offscreen_) SDL_DestroyTexture(offscreen_);
        offscreen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        offscreenSize_ = Size(float(w), float(h));
        if (!offscreen_) return false;
        SDL_SetTextureBlendMode(offscreen_, SDL_BLENDMODE_BLEND);
    }
    if (SDL_SetRenderTarget(renderer_, offscreen_) != 0) return false;
    inOffscreen_ = true;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // SDL keeps the clip per target, so the current one is set again after the switch.
    applyClip();
    return true;
}

void Renderer::endOffscreen(uint8_t opacity) {
    if (!inOffscreen_) return;
    inOffscreen_ = false;
    if (inLayer_) {
        inLayer_ = false;
        // SDL may still hold drawing for the layer. It has to reach the layer's surface before the
        // swap, as blit() then reads those pixels directly.
        SDL_RenderFlush(renderer_);
        swapOffscreen();
        // Clips may have been pushed or popped while the layer was open, so the screen gets the
        // current one.
        applyClip();
        SDL_Rect all{0, 0, layerSurface_->w, layerSurface_->h};
        // Opacity acts on the finished layer: where two opaque pictures overlap at opacity 128,
        // the upper one has already hidden the lower one, which does not show through.
        blit(layerSurface_, all, SDL_FRect{0, 0, float(all.w), float(all.h)}, opacity, false);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    applyClip();
    SDL_SetTextureAlphaMod(offscreen_, opacity);
    SDL_RenderCopy(renderer_, offscreen_, nullptr, nullptr);
}

}   // namespace e2d
