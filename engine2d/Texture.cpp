#include "Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "Renderer.h"
#include "ScaledTextureCache.h"

namespace e2d {

namespace {
uint64_t nextSerial = 1;
}

Texture* Texture::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
    Texture* t = new Texture();
    t->serial_ = nextSerial++;
    t->surface_ = rgba;
    t->width_ = rgba->w;
    t->height_ = rgba->h;
    t->opaque_ = t->isRegionOpaque(Rect(0, 0, float(rgba->w), float(rgba->h)));
    t->autorelease();
    return t;
}

bool Texture::isRegionOpaque(const Rect& rect) const {
    if (!surface_) return false;
    // Clamped to the picture before the conversion to int, which is undefined for a float
    // beyond int's range (fmax takes NaN to 0).
    auto clampTo = [](float v, int limit) { return int(std::fmin(std::fmax(v, 0.0f), float(limit))); };
    int x0 = clampTo(rect.origin.x, width_), y0 = clampTo(rect.origin.y, height_);
    int x1 = clampTo(rect.getMaxX() + 0.5f, width_), y1 = clampTo(rect.getMaxY() + 0.5f, height_);
    if (x0 >= x1 || y0 >= y1 || SDL_LockSurface(surface_) != 0) return false;
    bool opaque = true;
    for (int y = y0; y < y1 && opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
        for (int x = x0; x < x1; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface_);
    return opaque;
}

Color4B Texture::averageColor(const Rect& rect) const {
    if (!surface_) return {};
    int x0 = std::max(0, int(rect.origin.x)), y0 = std::max(0, int(rect.origin.y));
    int x1 = std::min(width_, int(rect.getMaxX() + 0.5f)), y1 = std::min(height_, int(rect.getMaxY() + 0.5f));
    if (x0 >= x1 || y0 >= y1 || SDL_LockSurface(surface_) != 0) return {};
    uint64_t r = 0, g = 0, b = 0, a = 0;
    for (int y = y0; y < y1; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
        for (int x = x0; x < x1; ++x) {
            uint32_t p = row[x], alpha = p >> 24;
            r += ((p >> 16) & 0xFF) * alpha;
            g += ((p >> 8) & 0xFF) * alpha;
            b += (p & 0xFF) * alpha;
            a += alpha;
        }
    }
    SDL_UnlockSurface(surface_);
    if (a == 0) return {};
    uint64_t count = uint64_t(x1 - x0) * uint64_t(y1 - y0);
    return Color4B(uint8_t((r + a / 2) / a), uint8_t((g + a / 2) / a), uint8_t((b + a / 2) / a),
                   uint8_t((a + count / 2) / count));
}

Texture* Texture::createWithFile(const std::string& fullPath) {
    Texture* t = createWithSurface(IMG_Load(fullPath.c_str()));
    if (t) t->path_ = fullPath;
    return t;
}

Texture* Texture::empty() {
    static Texture* shared = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) SDL_FillRect(s, nullptr, 0);
        Texture* t = new Texture();   // kept for the program's life
        t->surface_ = s;
        t->width_ = t->height_ = s ? 1 : 0;
        return t;
    }();
    return shared;
}

Texture::~Texture() {
    if (!derived_) ScaledTextureCache::instance().forget(serial_);
    if (gpu_ && Renderer::isAlive(gpuRenderer_)) SDL_DestroyTexture(gpu_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::setAntiAliasTexParameters() {
    linear_ = true;
    if (gpu_ && Renderer::isAlive(gpuRenderer_)) SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
}

void Texture::setAliasTexParameters() {
    linear_ = false;
    if (gpu_ && Renderer::isAlive(gpuRenderer_)) SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeNearest);
}

SDL_Texture* Texture::sdlTexture(Renderer& renderer) {
    if (gpu_ && gpuRenderer_ == renderer.id()) return gpu_;
    if (gpu_ && Renderer::isAlive(gpuRenderer_)) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    if (!surface_) return nullptr;
    gpu_ = SDL_CreateTextureFromSurface(renderer.sdl(), surface_);
    gpuRenderer_ = renderer.id();
    if (gpu_) {
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu_, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return gpu_;
}

}  // namespace e2d
