// A picture in memory: an RGBA surface, its size, its filtering mode, and the SDL texture
// made from it for each renderer that draws it (made on first use, so textures can be loaded
// before the view exists). A picture from a PNG file can also be read lazily: its size comes
// from the file's header at once, its pixels when something first needs them (a draw, a test
// for transparency), so a sprite sheet costs nothing until a screen shows one of its frames.
#pragma once
#include <cstdint>
#include <string>

#include "engine2d/Ref.h"
#include "engine2d/Types.h"

struct SDL_Surface;
struct SDL_Texture;

namespace e2d {

class Renderer;

class Texture : public Ref {
public:
    // Takes ownership of `surface` (converted to 32-bit RGBA). nullptr when surface is null.
    static Texture* createWithSurface(SDL_Surface* surface);
    // PNG or JPEG through SDL2_image; nullptr (no warning) when the file cannot be read.
    static Texture* createWithFile(const std::string& fullPath);
    // A PNG file whose pixels are read on first need; nullptr (no warning) when the file has
    // no PNG header. Pixels that then turn out unreadable leave the texture empty (nothing is
    // drawn from it), with one warning.
    static Texture* createWithPngLazily(const std::string& fullPath);
    // A 1x1 transparent texture shared by sprites that have nothing to show.
    static Texture* empty();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::string& getPath() const { return path_; }

    void setAntiAliasTexParameters();   // linear filtering when scaled
    void setAliasTexParameters();       // nearest pixel (the default)
    bool isAntiAlias() const { return linear_; }
    bool isOpaque() const { return load() && opaque_; }   // every pixel has alpha 255
    bool isRegionOpaque(const Rect& rect) const;          // every pixel of rect (origin top left)
    // The mean colour of rect's pixels, weighted by their alpha (transparent black when rect
    // holds nothing visible).
    Color4B averageColor(const Rect& rect) const;

    SDL_Surface* getSurface() const { return load() ? surface_ : nullptr; }
    bool isDecoded() const { return surface_ != nullptr; }   // the pixels are in memory
    // Unique for the program's life (unlike the address), so caches of pictures made from
    // this texture can be keyed by it.
    uint64_t serial() const { return serial_; }
    // Marks a picture made from another one by ScaledTextureCache (nothing is derived from it).
    void markDerived() { derived_ = true; }
    SDL_Texture* sdlTexture(Renderer& renderer);   // nullptr when SDL cannot make one

    ~Texture() override;

private:
    Texture() = default;
    void adopt(SDL_Surface* rgba) const;   // the pixels, their size and opacity
    bool load() const;                     // reads the pixels of a lazy texture; false without any

    mutable SDL_Surface* surface_ = nullptr;
    mutable int width_ = 0, height_ = 0;
    mutable bool pending_ = false;   // a lazy texture whose pixels were not read yet
    bool linear_ = false;
    mutable bool opaque_ = false;
    bool derived_ = false;
    uint64_t serial_ = 0;
    std::string path_;
    SDL_Texture* gpu_ = nullptr;
    unsigned gpuRenderer_ = 0;   // id of the renderer that owns gpu_
};

}   // namespace e2d
