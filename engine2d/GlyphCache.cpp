#include "GlyphCache.h"

#include <map>
#include <utility>

#include "Font.h"

namespace e2d::GlyphCache {

namespace {
std::map<std::pair<FontFace*, char32_t>, Glyph>& glyphs() {
    static std::map<std::pair<FontFace*, char32_t>, Glyph> cache;
    return cache;
}
}  // namespace

const Glyph& get(FontFace* face, char32_t cp) {
    auto key = std::make_pair(face, cp);
    auto& cache = glyphs();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Glyph g;
    FT_Face ft = face ? face->face() : nullptr;
    if (ft && FT_Load_Char(ft, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0 &&
        ft->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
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
    return cache.emplace(key, std::move(g)).first->second;
}

size_t size() { return glyphs().size(); }

}  // namespace e2d::GlyphCache
