// Pictures prepared at the size they are drawn, for SDL's software renderer: there a scaled,
// filtered or tinted copy is done pixel by pixel on every frame (with a temporary surface for
// each tinted or blended scaled copy), while a copy of the same size without colour
// modulation is a plain blit. A region of a texture drawn at a pixel size with a tint is
// made once (scaled the way SDL scales it, tint multiplied in the way SDL modulates) and kept
// in a least-recently-used store of bounded memory. The accelerated renderer does not use it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "engine2d/Types.h"

namespace e2d {

class Texture;

class ScaledTextureCache {
public:
    static ScaledTextureCache& instance();

    // The region (x, y, w, h) of `texture` (pixels, origin top left) scaled to width x height
    // with the texture's filter (`linear`: linear filtering whatever the texture's own),
    // colours multiplied by `tint`. nullptr when the region is not inside the texture or
    // memory runs out (the caller then draws the usual way). The answer stays valid until the
    // next call.
    Texture* get(Texture* texture, int x, int y, int w, int h, int width, int height, const Color3B& tint,
                 bool linear = false);

    // Drops what was made from the texture with this serial (called as a texture goes away).
    void forget(uint64_t serial);
    void clear();
    size_t bytes() const { return bytes_; }
    size_t count() const { return entries_.size(); }
    void setBudget(size_t bytes);   // pixel memory kept; the least recently drawn go first

private:
    struct Key {
        uint64_t serial;
        int x, y, w, h, width, height;
        uint32_t tint;
        bool linear;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        Texture* texture;   // retained
        size_t bytes;
    };
    void trim();

    std::list<Entry> entries_;   // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    size_t bytes_ = 0;
    size_t budget_ = size_t(64) << 20;
};

}   // namespace e2d
