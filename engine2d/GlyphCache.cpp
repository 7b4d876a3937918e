#include "GlyphCache.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "Font.h"

#include FT_SIZES_H

namespace e2d::GlyphCache {

namespace {
// Glyphs by face, raster size (1/64 pixel) and character. A face renders at another size
// through a FreeType size object of its own, made active only while a glyph is rendered, so
// the face's measurements always see its own size.
struct Cache {
    std::map<std::tuple<FontFace*, long, char32_t>, Glyph> glyphs;
    float scale = 1;                                       // of the glyphs not at their face's size
    std::map<std::pair<FontFace*, long>, FT_Size> sizes;   // the size objects of those (null: failed)
};

Cache& cache() {
    static Cache c;
    return c;
}

long ownSize64(FontFace* face) { return std::lround(face->size() * 64); }

void dropScaled(Cache& c) {
    for (auto it = c.glyphs.begin(); it != c.glyphs.end();) {
        auto& [face, size64, cp] = it->first;
        it = size64 == ownSize64(face) ? std::next(it) : c.glyphs.erase(it);
    }
    for (auto& [key, size] : c.sizes)
        if (size) FT_Done_Size(size);
    c.sizes.clear();
}

// The face's size object at size64, made on first use; the face's active size is left as it was.
FT_Size sizeAt(Cache& c, FontFace* face, long size64) {
    auto [it, added] = c.sizes.try_emplace({face, size64}, nullptr);
    if (!added) return it->second;
    FT_Face ft = face->face();
    FT_Size own = ft->size, made = nullptr;
    if (FT_New_Size(ft, &made) != 0) return nullptr;
    bool ok = FT_Activate_Size(made) == 0 && FT_Set_Char_Size(ft, 0, size64, 72, 72) == 0;
    FT_Activate_Size(own);
    if (!ok) {
        FT_Done_Size(made);
        return nullptr;
    }
    return it->second = made;
}

void render(FT_Face ft, char32_t cp, Glyph& g) {
    if (FT_Load_Char(ft, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0 ||
        ft->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return;
    const FT_Bitmap& bm = ft->glyph->bitmap;
    g.width = int(bm.width);
    g.rows = int(bm.rows);
    g.left = ft->glyph->bitmap_left;
    g.top = ft->glyph->bitmap_top;
    g.coverage.resize(size_t(g.width) * size_t(g.rows));
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
            g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = bm.buffer[y * bm.pitch + x];
}
}   // namespace

const Glyph& get(FontFace* face, char32_t cp, float scale) {
    Cache& c = cache();
    FT_Face ft = face ? face->face() : nullptr;
    long own = ft ? ownSize64(face) : 0, size64 = ft ? std::lround(face->size() * scale * 64) : 0;
    bool scaled = size64 != own;
    if (scaled && scale != c.scale) {
        dropScaled(c);
        c.scale = scale;
    }
    auto key = std::make_tuple(face, size64, cp);
    if (auto it = c.glyphs.find(key); it != c.glyphs.end()) return it->second;
    Glyph g;
    if (!scaled) {
        if (ft) render(ft, cp, g);
    } else if (FT_Size size = size64 > 0 ? sizeAt(c, face, size64) : nullptr) {
        FT_Size active = ft->size;
        if (FT_Activate_Size(size) == 0) render(ft, cp, g);
        FT_Activate_Size(active);
    }
    return c.glyphs.emplace(key, std::move(g)).first->second;
}

size_t size() { return cache().glyphs.size(); }

}   // namespace e2d::GlyphCache
