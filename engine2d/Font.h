// TrueType faces at a size, shared by every label and by text measurement.
//
// Measuring contract (pagination depends on it): a face is the file's first face; a size z
// uses FT_Set_Char_Size(face, 0, lround(z * 64), 72, 72); a character's advance is the
// unhinted horizontal advance (FT_LOAD_NO_HINTING) / 64; a line's height is
// size->metrics.height / 64. Cached advances equal fresh measurements.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace e2d {

struct FontFile;   // an open font file (Font.cpp)

class FontFace {
public:
    // The face of a file at a size, loaded once and kept for the program's life. nullptr when
    // the file cannot be loaded (warned once per file on stderr).
    static FontFace* get(const std::string& path, float size);

    float advance(char32_t cp);   // unhinted advance in design units
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }     // distance from the top of a line to the baseline
    float descender() const { return descender_; }   // negative: below the baseline
    // Width of a one-line text: the sum of the advances plus `kerning` once per character.
    float measure(std::string_view utf8, float kerning = 0);

    FT_Face face() const { return face_; }
    const std::string& path() const { return path_; }
    float size() const { return size_; }

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

private:
    FontFace() = default;
    std::string path_;
    float size_ = 0;
    FT_Face face_ = nullptr;
    std::shared_ptr<const FontFile> file_;   // the open file, shared by its faces
    FT_StreamRec stream_{};                  // how this face reads it
    float lineHeight_ = 0, ascender_ = 0, descender_ = 0;
    std::unordered_map<char32_t, float> advances_;
};

FT_Library freetypeLibrary();

}   // namespace e2d
