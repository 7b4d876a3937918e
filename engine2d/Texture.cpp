/*
 * Keeps a picture as an ARGB surface in memory and uploads it to a renderer on demand. Pixel
 * access goes through load(), which decodes a lazy picture on the first call and hands the surface
 * to adopt(). sdlTexture() caches one GPU copy, tagged with its renderer's id, and replaces it
 * when another renderer asks. The loading state is mutable because even const queries can trigger
 * the decoding.
 */
#include "Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "Renderer.h"
#include "ScaledTextureCache.h"

namespace e2d {

namespace {
uint64_t nextSerial = 1;

// The surface in 32-bit ARGB (the given one is freed when converted); null when it cannot be.
SDL_Surface* toArgb(SDL_Surface* surface) {
    // Null passes through, so a failed IMG_Load() can be handed in directly.
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

// Width and height from a PNG file's header chunk; false when the file does not begin as a PNG.
bool pngSize(const std::string& path, int& width, int& height) {
    // 24 bytes cover the signature (8), the chunk's length and type (4 each), and the width and
    // height (4 each). A shorter file fails the read.
    unsigned char head[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    // The 8-byte signature, then the header chunk's length (13) and type.
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
                                              0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (!std::equal(std::begin(signature), std::end(signature), head)) return false;
    // Joins four bytes, highest first: 0, 0, 2, 0 gives 512.
    auto number = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | int(head[at + 3]);
    };
    width = number(16);
    height = number(20);
    return width > 0 && height > 0;
}
}   // namespace

Texture* Texture::createWithSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = toArgb(surface);
    if (!rgba) return nullptr;
    Texture* t = new Texture();
    // Serials start at 1, so the 0 of the shared empty() texture never equals one handed out here.
    t->serial_ = nextSerial++;
    t->adopt(rgba);
    t->autorelease();
    return t;
}

void Texture::adopt(SDL_Surface* rgba) const {
    surface_ = rgba;
    width_ = rgba->w;
    height_ = rgba->h;
    // Comes last: isRegionOpaque() calls load() and reads surface_, width_ and height_, so these
    // must already be set and pending_ must be false.
    opaque_ = isRegionOpaque(Rect(0, 0, float(rgba->w), float(rgba->h)));
}

Texture* Texture::createWithPngLazily(const std::string& fullPath) {
    int width = 0, height = 0;
    if (!pngSize(fullPath, width, height)) return nullptr;
    Texture* t = new Texture();
    t->serial_ = nextSerial++;
    t->path_ = fullPath;
    t->width_ = width;
    t->height_ = height;
    t->pending_ = true;
    t->autorelease();
    return t;
}

bool Texture::load() const {
    if (pending_) {
        // Cleared before decoding, so the load() call nested inside adopt() does not start again,
        // and an unreadable file is tried and warned about only once.
        pending_ = false;
        SDL_Surface* rgba = toArgb(IMG_Load(path_.c_str()));
        // The header's size has been available to callers since creation, so a picture that
        // decodes to another size is rejected rather than changing it.
        if (rgba && rgba->w == width_ && rgba->h == height_) {
            adopt(rgba);
        } else {
            if (rgba) SDL_FreeSurface(rgba);
            std::fprintf(stderr, "warning: cannot read the picture '%s'\n", path_.c_str());
        }
    }
    return surface_ != nullptr;
}

bool Texture::isRegionOpaque(const Rect& rect) const {
    if (!load()) return false;
    // Clamped to the picture before the conversion to int, which is undefined for a float
    // beyond int's range (fmax takes NaN to 0).
    auto clampTo = [](float v, int limit) { return int(std::fmin(std::fmax(v, 0.0f), float(limit))); };
    int x0 = clampTo(rect.origin.x, width_), y0 = clampTo(rect.origin.y, height_);
    // The far edge rounds to the nearest pixel while the near edge is cut down: x 10.4 with width
    // 20 tests columns 10 to 29.
    int x1 = clampTo(rect.getMaxX() + 0.5f, width_), y1 = clampTo(rect.getMaxY() + 0.5f, height_);
    // A rectangle that covers no pixel counts as not opaque, as does a surface that cannot be
    // locked.
    if (x0 >= x1 || y0 >= y1 || SDL_LockSurface(surface_) != 0) return false;
    bool opaque = true;
    for (int y = y0; y < y1 && opaque; ++y) {
        // The pitch is in bytes and may include padding, so rows are stepped in bytes before the
        // cast to pixels.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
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
    if (!load()) return {};
    int x0 = std::max(0, int(rect.origin.x)), y0 = std::max(0, int(rect.origin.y));
    int x1 = std::min(width_, int(rect.getMaxX() + 0.5f)), y1 = std::min(height_, int(rect.getMaxY() + 0.5f));
    if (x0 >= x1 || y0 >= y1 || SDL_LockSurface(surface_) != 0) return {};
    uint64_t r = 0, g = 0, b = 0, a = 0;
    for (int y = y0; y < y1; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
        for (int x = x0; x < x1; ++x) {
            uint32_t p = row[x], alpha = p >> 24;
            // Weighting by alpha keeps the hidden colour of transparent pixels out of the mean.
            r += ((p >> 16) & 0xFF) * alpha;
            g += ((p >> 8) & 0xFF) * alpha;
            b += (p & 0xFF) * alpha;
            a += alpha;
        }
    }
    SDL_UnlockSurface(surface_);
    // Without any visible pixel there is no colour to average, and the divisions below would be by
    // zero.
    if (a == 0) return {};
    uint64_t count = uint64_t(x1 - x0) * uint64_t(y1 - y0);
    // Adding half the divisor rounds to nearest. One opaque red pixel beside a clear one gives r =
    // 65025 and a = 255, hence red 255 with alpha (255 + 1) / 2 = 128.
    return Color4B(uint8_t((r + a / 2) / a), uint8_t((g + a / 2) / a), uint8_t((b + a / 2) / a),
                   uint8_t((a + count / 2) / count));
}

Texture* Texture::createWithFile(const std::string& fullPath) {
    Texture* t = createWithSurface(IMG_Load(fullPath.c_str()));
    if (t) t->path_ = fullPath;
    return t;
}

Texture* Texture::empty() {
    // Built once, on the first call. If SDL cannot make the surface, the texture still exists but
    // has size 0 and no pixels.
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
    // Pictures made from this one are filed under its serial; a derived texture has none to drop.
    if (!derived_) ScaledTextureCache::instance().forget(serial_);
    // SDL destroys a renderer's textures along with it, so gpu_ may be freed only while its
    // renderer lives.
    if (gpu_ && Renderer::isAlive(gpuRenderer_)) SDL_DestroyTexture(gpu_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::setAntiAliasTexParameters() {
    // Remembered so that sdlTexture() can apply the mode to a GPU copy made later.
    linear_ = true;
    if (gpu_ && Renderer::isAlive(gpuRenderer_)) SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
}

void Texture::setAliasTexParameters() {
    linear_ = false;
    if (gpu_ && Renderer::isAlive(gpuRenderer_)) SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeNearest);
}

SDL_Texture* Texture::sdlTexture(Renderer& renderer) {
    if (gpu_ && gpuRenderer_ == renderer.id()) return gpu_;
    // Only one GPU copy is held, so alternating between two renderers uploads the picture again at
    // each switch.
    if (gpu_ && Renderer::isAlive(gpuRenderer_)) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    if (!load()) return nullptr;
    gpu_ = SDL_CreateTextureFromSurface(renderer.sdl(), surface_);
    gpuRenderer_ = renderer.id();
    if (gpu_) {
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu_, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    // After a failed upload gpu_ is null, so the next call tries again.
    return gpu_;
}

}   // namespace e2d
