#include "Font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A font file's bytes, mapped rather than read: a face touches few of the megabytes of a CJK
// font, and mapped pages cost memory only once they are read (and can be dropped again).
struct FontFile {
    const void* data = nullptr;
    size_t size = 0;
};

std::shared_ptr<FontFile> mapFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* data = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size > 0) data = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED) return nullptr;
    size_t size = size_t(st.st_size);
    return std::shared_ptr<FontFile>(new FontFile{data, size}, [](FontFile* f) {
        munmap(const_cast<void*>(f->data), f->size);
        delete f;
    });
}

std::map<std::string, std::shared_ptr<FontFile>>& fileBuffers() {
    static std::map<std::string, std::shared_ptr<FontFile>> buffers;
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
        if (!full.empty()) buffer = mapFile(full);
        if (!buffer) {
            fileBuffers().erase(path);
            warnOnce(path);
            return nullptr;
        }
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(freetypeLibrary(), static_cast<const FT_Byte*>(buffer->data),
                           static_cast<FT_Long>(buffer->size), 0, &face) != 0) {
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
