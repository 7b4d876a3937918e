#include "Font.h"

#include <fcntl.h>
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

// A font file read piece by piece as FreeType asks (the tables it needs, one glyph at a time)
// rather than whole: a face touches little of the megabytes of a CJK font. Read, not mapped: a
// file rewritten while it is open must never fault the program.
struct FontFile {
    int fd = -1;
    unsigned long size = 0;
    static std::shared_ptr<const FontFile> open(const std::string& path) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || fstat(fd, &st) != 0 || st.st_size <= 0) {
            if (fd >= 0) ::close(fd);
            return nullptr;
        }
        auto file = std::make_shared<FontFile>();
        file->fd = fd;
        file->size = static_cast<unsigned long>(st.st_size);
        return file;
    }
    ~FontFile() {
        if (fd >= 0) ::close(fd);
    }
};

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
    bool operator<(const FaceKey& o) const { return std::tie(path, size64) < std::tie(o.path, o.size64); }
};

std::map<FaceKey, std::unique_ptr<FontFace>>& faces() {
    static std::map<FaceKey, std::unique_ptr<FontFace>> cache;
    return cache;
}

std::map<std::string, std::shared_ptr<const FontFile>>& fileBuffers() {
    static std::map<std::string, std::shared_ptr<const FontFile>> files;
    return files;
}

// FreeType's read (or, with count 0, seek) of the stream; a file that became shorter than it
// was only gives fewer bytes, which FreeType reports as an error of the glyph it was loading.
unsigned long readFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    const auto* file = static_cast<const FontFile*>(stream->descriptor.pointer);
    if (count == 0) return offset <= file->size ? 0 : 1;
    ssize_t got = pread(file->fd, buffer, count, off_t(offset));
    return got > 0 ? static_cast<unsigned long>(got) : 0;
}

void warnOnce(const std::string& path) {
    static std::set<std::string> warned;
    if (warned.insert(path).second) std::fprintf(stderr, "warning: cannot load font '%s'\n", path.c_str());
}
}   // namespace

FontFace* FontFace::get(const std::string& path, float size) {
    long size64 = std::lround(size * 64);
    FaceKey key{path, size64};
    auto& cache = faces();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    if (size64 <= 0 || !freetypeLibrary()) return nullptr;

    auto& file = fileBuffers()[path];
    if (!file) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(path);
        if (!full.empty()) file = FontFile::open(full);
        if (!file) {
            fileBuffers().erase(path);
            warnOnce(path);
            return nullptr;
        }
    }
    std::unique_ptr<FontFace> font(new FontFace());
    font->file_ = file;
    font->stream_.size = file->size;
    font->stream_.descriptor.pointer = const_cast<FontFile*>(file.get());
    font->stream_.read = readFont;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &font->stream_;
    FT_Face face = nullptr;
    if (FT_Open_Face(freetypeLibrary(), &args, 0, &face) != 0) {
        warnOnce(path);
        return nullptr;
    }
    font->face_ = face;
    if (FT_Set_Char_Size(face, 0, size64, 72, 72) != 0) {
        warnOnce(path);
        return nullptr;
    }
    font->path_ = path;
    font->size_ = size;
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
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING) == 0) width = face_->glyph->advance.x / 64.0f;
    advances_.emplace(cp, width);
    return width;
}

float FontFace::measure(std::string_view text, float kerning) {
    float width = 0;
    for (char32_t cp : utf8::decode(text)) width += advance(cp) + kerning;
    return width;
}

}   // namespace e2d
