/*
 * Keeps finished copies of texture regions, scaled and tinted, so that drawing the same region
 * again at the same size, tint and filter needs no new scaling. A lookup leads through the hash
 * index to an entry of the recency list; a miss makes a new surface, wraps it in a texture, puts
 * it in front and trims from the back. The list, the index and the byte total describe the same
 * entries, so whatever adds or drops one updates all three.
 */
#include "ScaledTextureCache.h"

#include <SDL.h>

#include "Texture.h"

namespace e2d {

namespace {
// Multiplies the colour channels by the tint as SDL's modulating blits do (x * m / 255).
void applyTint(SDL_Surface* s, const Color3B& tint) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) return;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = row[x];
            // Alpha stays as it is; a channel of 200 under a tint of 128 becomes 200 * 128 / 255 =
            // 100.
            uint32_t r = ((p >> 16) & 0xFF) * tint.r / 255, g = ((p >> 8) & 0xFF) * tint.g / 255,
                     b = (p & 0xFF) * tint.b / 255;
            row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
}
}   // namespace

ScaledTextureCache& ScaledTextureCache::instance() {
    static ScaledTextureCache* cache = new ScaledTextureCache();   // lives as long as the program
    return *cache;
}

size_t ScaledTextureCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()(k.serial);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, int(k.tint), int(k.linear)})
        h ^= std::hash<int>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

Texture* ScaledTextureCache::get(Texture* texture, int x, int y, int w, int h, int width, int height,
                                 const Color3B& tint, bool linear) {
    SDL_Surface* source = texture ? texture->getSurface() : nullptr;
    if (!source || w <= 0 || h <= 0 || width <= 0 || height <= 0 || x < 0 || y < 0 || x + w > source->w ||
        y + h > source->h)
        return nullptr;
    // Settled before the key is built, so both ways of asking for linear filtering share one
    // entry.
    linear = linear || texture->isAntiAlias();
    Key key{
        texture->serial(), x, y, w, h, width, height, uint32_t(tint.r) << 16 | uint32_t(tint.g) << 8 | tint.b, linear};
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the list node without invalidating iterators, so the one stored in the
        // index stays right.
        entries_.splice(entries_.begin(), entries_, it->second);   // now the most recent
        return it->second->texture;
    }
    size_t bytes = size_t(width) * size_t(height) * 4;
    // With the default 64 MiB budget the limit is 32 MiB; a 4096 x 2048 picture just fits.
    if (bytes > budget_ / 2) return nullptr;   // too big to keep: drawn directly
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_Rect region{x, y, w, h};
    int ok;
    if (width == w && height == h) {
        // The surface belongs to the source texture, so its blend mode is put back after the copy.
        SDL_BlendMode mode;
        SDL_GetSurfaceBlendMode(source, &mode);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);   // a plain copy of the pixels
        ok = SDL_BlitSurface(source, &region, out, nullptr);
        SDL_SetSurfaceBlendMode(source, mode);
    } else if (linear) {
        ok = SDL_SoftStretchLinear(source, &region, out, nullptr);
    } else {
        ok = SDL_SoftStretch(source, &region, out, nullptr);
    }
    if (ok != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    applyTint(out, tint);
    Texture* made = Texture::createWithSurface(out);
    if (!made) return nullptr;
    // The cache's own reference, given back in trim(), forget() or clear().
    made->retain();
    made->markDerived();
    entries_.push_front(Entry{key, made, bytes});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    trim();
    return made;
}

void ScaledTextureCache::trim() {
    // The entry just made (the front) always stays.
    while (bytes_ > budget_ && entries_.size() > 1) {
        Entry& last = entries_.back();
        bytes_ -= last.bytes;
        // Erased while `last` is still valid: the key lives in the list entry popped below.
        index_.erase(last.key);
        last.texture->release();
        entries_.pop_back();
    }
}

void ScaledTextureCache::forget(uint64_t serial) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->key.serial != serial) {
            ++it;
            continue;
        }
        bytes_ -= it->bytes;
        index_.erase(it->key);
        it->texture->release();
        it = entries_.erase(it);
    }
}

void ScaledTextureCache::clear() {
    for (Entry& e : entries_) e.texture->release();
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

void ScaledTextureCache::setBudget(size_t bytes) {
    budget_ = bytes;
    trim();
    // trim() spares the front entry, so one larger than the new budget is dropped here.
    if (bytes_ > budget_) clear();
}

}   // namespace e2d
