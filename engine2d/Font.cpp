#include "Font.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "FileUtils.h"
#include "Utf8.h"

namespace e2d {

FT_Library freetypeLibrary() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

namespace {
struct FaceKey {
    std::string path;
    long size64;
    bool operator<(const FaceKey& o) const {
        return std::tie(path, size64) < std::tie(o.path, o.size64);
    }
};

std::map<FaceKey, std::unique_ptr<FontFace>>& faces() {
    static std::map<FaceKey, std::unique_ptr<FontFace>> cache;
    return cache;
}

std::map<std::string, std::shared_ptr<std::string>>& fileBuffers() {
    static std::map<std::string, std::shared_ptr<std::string>> buffers;
    return buffers;
}

void warnOnce(const std::string& path) {
    static std::set<std::string> warned;
    if (warned.insert(path).second)
        std::fprintf(stderr, "warning: cannot load font '%s'\n", path.c_str());
}
}  // namespace

FontFace* FontFace::get(const std::string& path, float size) {
    long size64 = std::lround(size * 64);
    FaceKey key{path, size64};
    auto& cache = faces();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    if (size64 <= 0 || !freetypeLibrary()) return nullptr;

    auto& buffer = fileBuffers()[path];
    if (!buffer) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(path);
        std::string bytes = full.empty() ? std::string() : FileUtils::getInstance()->getStringFromFile(full);
        if (bytes.empty()) {
            fileBuffers().erase(path);
            warnOnce(path);
            return nullptr;
        }
        buffer = std::make_shared<std::string>(std::move(bytes));
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(freetypeLibrary(), reinterpret_cast<const FT_Byte*>(buffer->data()),
                           static_cast<FT_Long>(buffer->size()), 0, &face) != 0) {
        warnOnce(path);
        return nullptr;
    }
    if (FT_Set_Char_Size(face, 0, size64, 72, 72) != 0) {
        FT_Done_Face(face);
        warnOnce(path);
        return nullptr;
    }
    std::unique_ptr<FontFace> font(new FontFace());
    font->path_ = path;
    font->size_ = size;
    font->face_ = face;
    font->fileData_ = buffer;
    font->lineHeight_ = face->size->metrics.height / 64.0f;
    font->ascender_ = face->size->metrics.ascender / 64.0f;
    font->descender_ = face->size->metrics.descender / 64.0f;
    FontFace* raw = font.get();
    cache.emplace(key, std::move(font));
    return raw;
}

FontFace::~FontFace() {
    if (face_) FT_Done_Face(face_);
}

float FontFace::advance(char32_t cp) {
    if (auto it = advances_.find(cp); it != advances_.end()) return it->second;
    float width = 0;
    FT_UInt index = FT_Get_Char_Index(face_, cp);
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING) == 0)
        width = face_->glyph->advance.x / 64.0f;
    advances_.emplace(cp, width);
    return width;
}

float FontFace::measure(std::string_view text, float kerning) {
    float width = 0;
    for (char32_t cp : utf8::decode(text)) width += advance(cp) + kerning;
    return width;
}

}  // namespace e2d
