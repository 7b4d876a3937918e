/*
 * Draws a fixed design space into either a window or an off-screen surface, through an SDL
 * renderer made on whichever target exists. The factories set the target and the sizes,
 * makeRenderer wraps the target, and updateFit then derives the viewport, scale and density that
 * drawing, pointer mapping and the text-input rectangle share. Later size changes lead back to
 * updateFit, so these values stay in step. A null window_ selects the headless path throughout.
 */
#include "GLView.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Renderer.h"

namespace e2d {

GLView* GLView::create(const std::string& viewName) { return createWithRect(viewName, Rect(0, 0, 720, 1280)); }

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoom) {
    int w = int(std::lround(rect.size.width)), h = int(std::lround(rect.size.height));
    WindowGeometry geometry;
    // The frame keeps the rectangle's size and only the window is zoomed: 720 x 1280 at zoom 0.5
    // opens a 360 x 640 window. The minimum of 1 matters because createWindow reads 0 as "use the
    // frame's size".
    geometry.width = std::max(1, int(std::lround(w * frameZoom)));
    geometry.height = std::max(1, int(std::lround(h * frameZoom)));
    GLView* view = createWindow(viewName, Size(float(w), float(h)), geometry);
    // createWindow knows nothing of the zoom, so it is stored afterwards for setFrameSize to
    // multiply by; zero or less becomes 1.
    if (view) view->zoom_ = frameZoom > 0 ? frameZoom : 1;
    return view;
}

GLView* GLView::createWindow(const std::string& viewName, const Size& frameSize, const WindowGeometry& geometry) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "warning: cannot start SDL video: %s\n", SDL_GetError());
        return nullptr;
    }
    int w = int(std::lround(frameSize.width)), h = int(std::lround(frameSize.height));
    // Each side falls back to the frame's on its own, so a geometry may fix the width and leave
    // the height at 0.
    int ww = geometry.width > 0 ? geometry.width : w, wh = geometry.height > 0 ? geometry.height : h;
    int x = geometry.x == WindowGeometry::kCentred ? int(SDL_WINDOWPOS_CENTERED) : geometry.x;
    int y = geometry.y == WindowGeometry::kCentred ? int(SDL_WINDOWPOS_CENTERED) : geometry.y;
    // The window stays hidden until it has a renderer and its maximised state has been requested.
    // With high DPI allowed, the drawable may have more pixels than the window has units;
    // updateFit measures the ratio.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(viewName.c_str(), x, y, std::max(1, ww), std::max(1, wh), flags);
    if (!window) {
        std::fprintf(stderr, "warning: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 120, 120);
    GLView* view = new GLView();
    view->window_ = window;
    view->viewName_ = view->title_ = viewName;
    view->frameSize_ = view->designSize_ = Size(float(w), float(h));
    if (!view->makeRenderer()) {
        // The view already holds the window, so deleting it destroys the window too.
        delete view;
        return nullptr;
    }
    view->windowChanged();   // the windowed size and place before any change of state
    if (geometry.maximised) SDL_MaximizeWindow(window);
    SDL_ShowWindow(window);
    if (geometry.fullscreen) view->setFullscreen(true);
    // Fits again after the state changes. While the window is maximised or full-screen, windowed_
    // keeps what the first call recorded.
    view->windowChanged();
    SDL_StopTextInput();   // SDL starts with text input on; edit boxes turn it on
    view->autorelease();
    return view;
}

GLView* GLView::createHeadless(int width, int height, const std::string& viewName) {
    if (width <= 0 || height <= 0) return nullptr;
    GLView* view = new GLView();
    view->viewName_ = view->title_ = viewName;
    view->frameSize_ = view->designSize_ = Size(float(width), float(height));
    if (!view->makeRenderer()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool GLView::makeRenderer() {
    // The renderer goes before its target, because a software renderer draws into surface_, which
    // is freed below.
    renderer_.reset();
    SDL_Renderer* r = nullptr;
    if (window_) {
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, int(frameSize_.width), int(frameSize_.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (surface_) r = SDL_CreateSoftwareRenderer(surface_);
    }
    if (!r) {
        std::fprintf(stderr, "warning: cannot create a renderer: %s\n", SDL_GetError());
        return false;
    }
    // updateFit returns at once without renderer_, so it has to follow this assignment.
    renderer_ = std::make_unique<Renderer>(r, designSize_, window_ ? nullptr : surface_);
    updateFit();
    return true;
}

void GLView::updateFit() {
    if (!renderer_) return;
    int ow = 0, oh = 0;
    if (window_) SDL_GetRendererOutputSize(renderer_->sdl(), &ow, &oh);
    else if (surface_) ow = surface_->w, oh = surface_->h;
    if (ow <= 0 || oh <= 0) return;   // minimised: keep the last fit
    drawable_ = Size(float(ow), float(oh));
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // A 1440 pixel drawable on a 720 unit window gives density 2. Without a window ww stays 0 and
    // the density is 1.
    density_ = ww > 0 ? drawable_.width / float(ww) : 1;
    fit_ = ViewFit::showAll(designSize_, drawable_);
    // SDL works in the drawable's pixels; the renderer turns design units into them at the
    // fit's scale, so the frame is drawn at the window's own pixel density.
    SDL_Rect viewport{int(fit_.viewport.origin.x), int(fit_.viewport.origin.y), int(fit_.viewport.size.width),
                      int(fit_.viewport.size.height)};
    // SDL multiplies a viewport by the current render scale, so the scale must be 1 before the
    // viewport is set in pixels.
    SDL_RenderSetScale(renderer_->sdl(), 1, 1);
    SDL_RenderSetViewport(renderer_->sdl(), &viewport);
    renderer_->setContentScale(fit_.scale);
}

Vec2 GLView::windowToWorld(float x, float y) const { return fit_.toWorld(Vec2(x, y), density_, designSize_.height); }

void GLView::setTitle(const std::string& title) {
    title_ = title.empty() ? viewName_ : title;
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void GLView::setFullscreen(bool on) {
    // On failure fullscreen_ keeps its old value. Without a window the call is skipped and the
    // flag is simply stored.
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "warning: cannot change full screen: %s\n", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    updateFit();
}

void GLView::windowChanged() {
    updateFit();
    if (!window_) return;
    Uint32 flags = SDL_GetWindowFlags(window_);
    // A 900 x 700 window that gets maximised is still remembered as 900 x 700, so
    // getWindowGeometry can report the size to go back to along with the maximised flag.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

WindowGeometry GLView::getWindowGeometry() const {
    WindowGeometry g = windowed_;
    g.fullscreen = fullscreen_;
    // Maximising can come from the desktop, so SDL is asked each time instead of keeping a flag.
    g.maximised = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    return g;
}

GLView::~GLView() {
    // The renderer is released first because it draws into the surface or window destroyed after
    // it.
    renderer_.reset();
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

// With a window only its size changes, and the new fit follows through windowChanged. Headless,
// surface and renderer are both remade, so the old picture is lost and pointers from getRenderer
// go stale. The design size stays as it was.
void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    if (window_)
        SDL_SetWindowSize(window_, std::max(1, int(std::lround(width * zoom_))),
                          std::max(1, int(std::lround(height * zoom_))));
    else makeRenderer();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    // Only show-all is needed: the fit letterboxes the design space in the drawable.
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    if (renderer_) {
        renderer_->setDesignSize(designSize_);
        updateFit();
    }
}

void GLView::present() {
    if (!renderer_) return;
    // SDL batches draw commands; presenting sends them to the window, while a surface has nothing
    // to swap and only needs the flush.
    if (window_) SDL_RenderPresent(renderer_->sdl());
    else SDL_RenderFlush(renderer_->sdl());
}

SDL_Surface* GLView::readFrame() const {
    if (!renderer_) return nullptr;
    int w = int(frameSize_.width), h = int(frameSize_.height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (!window_) {
        SDL_RenderFlush(renderer_->sdl());
        SDL_BlitSurface(surface_, nullptr, s, nullptr);
        return s;
    }
    // Without a rectangle SDL reads the viewport: the frame as the window shows it.
    int vw = int(fit_.viewport.size.width), vh = int(fit_.viewport.size.height);
    // The viewport is read at its drawable size, bars excluded. With frame and design both 720 x
    // 1280 in a 1440 x 3000 drawable, 1440 x 2560 pixels are read and then halved.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, vw, vh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out ||
        SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        if (out) SDL_FreeSurface(out);
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_BlitScaled(out, nullptr, s, nullptr);   // a scaled window is scaled back to the frame
    SDL_FreeSurface(out);
    return s;
}

bool GLView::saveFrameToPNG(const std::string& path) const {
    SDL_Surface* s = readFrame();
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

Color4B GLView::readPixel(int x, int y) const {
    // This check keeps the index below inside the pixel buffer.
    if (x < 0 || y < 0 || x >= int(frameSize_.width) || y >= int(frameSize_.height)) return {};
    if (!window_ && surface_ && renderer_) {   // headless: read the surface itself
        SDL_RenderFlush(renderer_->sdl());
        // The pitch is in bytes and a pixel takes 4, so pitch / 4 is the row stride, which may
        // exceed the width. The value is ARGB: 0xFF336699 gives red 0x33, green 0x66, blue 0x99
        // and alpha 0xFF.
        uint32_t p = static_cast<uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        return Color4B(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24));
    }
    // With a window, each call copies the whole frame to read one pixel, so many reads are costly.
    SDL_Surface* s = readFrame();
    if (!s) return {};
    uint32_t p = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_FreeSurface(s);
    return Color4B(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24));
}

void GLView::startTextInput(const Rect& worldRect) {
    // Set before the early return so that a headless view also reports text input as active.
    textInput_ = true;
    if (!window_ || !renderer_) return;
    // World (y up, design units) -> window units for the input method's candidate window.
    float d = density_, h = designSize_.height;
    // World y points up and window y down, so the top left corner pairs the smallest x with the
    // largest y. This keeps the height in r positive.
    Vec2 topLeft = fit_.toWindow(Vec2(worldRect.getMinX(), worldRect.getMaxY()), d, h);
    Vec2 bottomRight = fit_.toWindow(Vec2(worldRect.getMaxX(), worldRect.getMinY()), d, h);
    SDL_Rect r{int(topLeft.x), int(topLeft.y), int(bottomRight.x - topLeft.x), int(bottomRight.y - topLeft.y)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

void GLView::stopTextInput() {
    textInput_ = false;
    if (window_) SDL_StopTextInput();
}

// Only hides the window; it and the renderer live on until the view is destroyed, so pointers to
// them remain valid.
void GLView::end() {
    if (window_) SDL_HideWindow(window_);
}

}   // namespace e2d
