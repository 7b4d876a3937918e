// Paints book covers: a thread-bound book in the colour of its category, with the title
// written top-down on a pale title slip, the author below it and a small seal; or the plain
// cover a book without a picture of its own gets (the look of the shelf's stand-in cover:
// pale paper, a darker spine, a thin frame) with its title and author across it. The text is
// set in one TrueType/TrueType-collection font (the reader's default typeface).
// One painter per thread: it owns its FreeType library and cairo font face.
#pragma once
#include <cstdint>
#include <string>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct _cairo_font_face cairo_font_face_t;

namespace tools {

struct CoverStyle {
    std::uint32_t cloth = 0x2f4858;   // 0xRRGGBB of the cover cloth
    std::uint32_t seal = 0xb23a30;    // the seal's colour
    std::string sealText;             // one or two characters in the seal; none when empty
};

class CoverPainter {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 480;

    explicit CoverPainter(const std::string& fontPath);
    ~CoverPainter();
    CoverPainter(const CoverPainter&) = delete;
    CoverPainter& operator=(const CoverPainter&) = delete;

    // False when the font could not be loaded; paint() then answers "".
    bool ready() const { return font_ != nullptr; }

    // The PNG bytes of the cover ("" on failure).
    std::string paint(const std::string& title, const std::string& author, const CoverStyle& style) const;
    // The PNG bytes of the plain cover ("" on failure).
    std::string paintPlain(const std::string& title, const std::string& author) const;

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* font_ = nullptr;
};

}   // namespace tools
