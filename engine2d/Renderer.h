// The drawing surface of a frame: a thin layer over SDL_Renderer that takes design
// coordinates (origin bottom left, y up) and draws textured quads with tint and opacity,
// filled rectangles, clip rectangles and one off-screen layer (for cross-fades).
// Design units become pixels at the content scale (drawable pixels per design unit, 1 unless
// the view says otherwise): a window larger or denser than the frame gets its picture made at
// its own pixels, labels rasterised at that size and pictures scaled with linear filtering,
// instead of a frame-sized picture scaled up. The scale never reaches the scene: layout,
// measurement and every node's size stay in design units.
// In a window it wraps SDL's accelerated renderer; headless, SDL's software renderer on an
// off-screen surface. Drawing calls never fail loudly: an SDL error leaves the pixels as
// they were. With the software renderer, scaled or tinted pictures and translucent fills are
// drawn from pictures prepared at their pixel size (ScaledTextureCache), so a frame is mostly
// plain copies and blends; the pixels are SDL's own up to the rounding of its blends.
// Headless, those plain copies are blitted straight from the pictures onto the surface, the
// way SDL's software renderer copies them, so that no picture needs an SDL texture (which
// would be a second copy of its pixels); fills and clears still go through SDL's renderer.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine2d/Types.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace e2d {

class Texture;

class Renderer {
public:
    // `designSize` is the coordinate space the scene draws in (the design resolution).
    // `surface`: the surface of a software renderer, which plain copies are blitted onto.
    Renderer(SDL_Renderer* renderer, const Size& designSize, SDL_Surface* surface = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    unsigned id() const { return id_; }   // textures keep one SDL copy per renderer id
    static bool isAlive(unsigned id);
    const Size& getDesignSize() const { return designSize_; }
    void setDesignSize(const Size& size);
    // Pixels per design unit; the view sets it when its fit changes (0 or less: 1).
    void setContentScale(float scale);
    float getContentScale() const { return contentScale_; }

    void clear(const Color4B& color);
    // Draws `source` (texture pixels, origin top left) onto the local rectangle `quad` of a
    // node with `nodeToWorld`. `rotated` frames are stored turned 90° clockwise in the sheet.
    // An `opaqueSource` (no transparent pixel in `source`) at full opacity is copied without
    // blending: the same pixels, several times faster in SDL's software renderer.
    void drawTexture(Texture* texture, const Rect& source, bool rotated, const Rect& quad,
                     const AffineTransform& nodeToWorld, const Color3B& tint, uint8_t opacity,
                     bool opaqueSource = false);
    void fillRect(const Rect& quad, const AffineTransform& nodeToWorld, const Color4B& color);

    // Clipping in world coordinates; nested clips intersect. Every push needs a pop.
    void pushClip(const Rect& worldRect);
    void popClip();

    // One off-screen layer of the frame's pixel size: begin redirects drawing into it (cleared
    // to transparent); end composites it at `opacity` onto what was drawn before. Answers
    // false (and draws straight on) when the renderer has no render targets.
    bool beginOffscreen();
    void endOffscreen(uint8_t opacity);

    // Converts a world rectangle to the SDL (top-left origin) rectangle of the frame's pixels.
    Rect toScreen(const Rect& worldRect) const;

private:
    void applyClip();
    // Software renderer: draws a scaled or tinted region as a plain copy of a picture made at
    // its pixel size (ScaledTextureCache). False when it does not apply; nothing is drawn then.
    // `always`: also a region drawn at its own size without tint.
    bool drawPrepared(Texture* texture, const SDL_Rect& src, const SDL_FRect& d, const Color3B& tint, uint8_t opacity,
                      bool opaqueSource, bool always = false);
    Texture* makeSwatch(const Color4B& color);   // a 1x1 picture of the colour, kept in swatch_
    // Headless: copies the region of the picture at its own size onto the surface (what SDL's
    // software renderer does for such a copy). False when it does not apply.
    bool blit(SDL_Surface* picture, const SDL_Rect& src, const SDL_FRect& d, uint8_t opacity, bool opaqueSource);
    bool blitsDirectly() const;                  // headless at the frame's own scale
    bool smooth(const Texture* texture) const;   // drawn with linear filtering: its own or the scale's
    void swapOffscreen();   // headless: draws into the off-screen layer instead of the frame, or back

    SDL_Renderer* renderer_;
    Size designSize_;
    float contentScale_ = 1;
    unsigned id_;
    std::vector<Rect> clips_;   // SDL space, pixels
    SDL_Texture* offscreen_ = nullptr;
    Size offscreenSize_;
    bool inOffscreen_ = false;
    std::unordered_map<uint32_t, Texture*> swatch_;   // fill colours (RGBA) -> retained 1x1 pictures
    bool software_ = false;                           // SDL's software renderer: scaled copies are prepared once
    SDL_Surface* surface_ = nullptr;                  // headless: what plain copies are blitted onto
    // Headless off-screen layer: its own surface and software renderer, swapped in while it
    // is drawn into.
    SDL_Surface* layerSurface_ = nullptr;
    SDL_Renderer* layerRenderer_ = nullptr;
    unsigned layerId_ = 0;
    bool inLayer_ = false;
};

}   // namespace e2d
