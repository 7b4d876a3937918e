#include "GLView.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Renderer.h"

namespace e2d {

GLView* GLView::create(const std::string& viewName) {
    return createWithRect(viewName, Rect(0, 0, 720, 1280));
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoom) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "warning: cannot start SDL video: %s\n", SDL_GetError());
        return nullptr;
    }
    int w = int(std::lround(rect.size.width)), h = int(std::lround(rect.size.height));
    int ww = std::max(1, int(std::lround(w * frameZoom))), wh = std::max(1, int(std::lround(h * frameZoom)));
    SDL_Window* window = SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          ww, wh, SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr, "warning: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    GLView* view = new GLView();
    view->window_ = window;
    view->zoom_ = frameZoom > 0 ? frameZoom : 1;
    view->frameSize_ = view->designSize_ = Size(float(w), float(h));
    if (!view->makeRenderer()) {
        delete view;
        return nullptr;
    }
    SDL_StopTextInput();   // SDL starts with text input on; edit boxes turn it on
    view->autorelease();
    return view;
}

GLView* GLView::createHeadless(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    GLView* view = new GLView();
    view->frameSize_ = view->designSize_ = Size(float(width), float(height));
    if (!view->makeRenderer()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool GLView::makeRenderer() {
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
    SDL_RenderSetLogicalSize(r, int(designSize_.width), int(designSize_.height));
    renderer_ = std::make_unique<Renderer>(r, designSize_, window_ ? nullptr : surface_);
    return true;
}

GLView::~GLView() {
    renderer_.reset();
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    if (window_)
        SDL_SetWindowSize(window_, std::max(1, int(std::lround(width * zoom_))), std::max(1, int(std::lround(height * zoom_))));
    else
        makeRenderer();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    // Only show-all is needed: SDL's logical size letterboxes the design space in the frame.
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    if (renderer_) {
        SDL_RenderSetLogicalSize(renderer_->sdl(), int(width), int(height));
        renderer_->setDesignSize(designSize_);
    }
}

void GLView::present() {
    if (!renderer_) return;
    if (window_)
        SDL_RenderPresent(renderer_->sdl());
    else
        SDL_RenderFlush(renderer_->sdl());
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
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &ow, &oh);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out || SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        if (out) SDL_FreeSurface(out);
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_BlitScaled(out, nullptr, s, nullptr);   // a scaled-down window is scaled back to the frame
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
    if (x < 0 || y < 0 || x >= int(frameSize_.width) || y >= int(frameSize_.height)) return {};
    if (!window_ && surface_ && renderer_) {   // headless: read the surface itself
        SDL_RenderFlush(renderer_->sdl());
        uint32_t p = static_cast<uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        return Color4B(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24));
    }
    SDL_Surface* s = readFrame();
    if (!s) return {};
    uint32_t p = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_FreeSurface(s);
    return Color4B(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24));
}

void GLView::startTextInput(const Rect& worldRect) {
    textInput_ = true;
    if (!window_ || !renderer_) return;
    // World (y up, design units) -> window pixels for the input method's candidate window.
    Rect s = renderer_->toScreen(worldRect);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    SDL_RenderLogicalToWindow(renderer_->sdl(), s.origin.x, s.origin.y, &x0, &y0);
    SDL_RenderLogicalToWindow(renderer_->sdl(), s.getMaxX(), s.getMaxY(), &x1, &y1);
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

void GLView::stopTextInput() {
    textInput_ = false;
    if (window_) SDL_StopTextInput();
}

void GLView::end() {
    if (window_) SDL_HideWindow(window_);
}

}  // namespace e2d
