// Draws UTF-8 text into a cairo context with a FreeType face (cairo-ft): the text pictures of
// the sheets and the typeface samples. One painter per thread: it owns its FreeType library.
#pragma once
#include <cairo.h>

#include <map>
#include <string>

typedef struct FT_LibraryRec_* FT_Library;

namespace assetgen {

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws the lines of text ("\n" separated), each centred on cx, the block centred on cy,
    // in the current user space of cr. Bold thickens the glyphs with an outline of the same
    // colour. False when the font file cannot be opened (nothing is drawn).
    bool draw(cairo_t* cr, const std::string& fontPath, double size, const std::string& colour, bool bold, double cx,
              double cy, const std::string& text);

private:
    cairo_font_face_t* face(const std::string& fontPath);

    FT_Library library_ = nullptr;
    std::map<std::string, cairo_font_face_t*> faces_;
};

// "#rrggbb" or "#rrggbbaa" to components 0..1; black when malformed.
void parseColour(const std::string& hex, double& r, double& g, double& b, double& a);

}   // namespace assetgen
