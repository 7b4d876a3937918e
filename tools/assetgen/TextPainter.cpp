/*
 * Draws centred lines of text as glyph outlines, using cairo font faces built on FreeType faces. A
 * draw call takes the face for its font path from a per-painter cache, loading it on first use,
 * then sets font, size and colour inside a save/restore pair and places the rows from the top of
 * the block down. Cairo holds each FreeType face through a callback, so the face is freed only
 * when cairo drops the last reference.
 */
#include "tools/assetgen/TextPainter.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <sstream>
#include <vector>

namespace assetgen {

namespace {

// Cairo tells user-data keys apart by address, so the content of this object is never read.
const cairo_user_data_key_t kFaceKey{};

void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    // Empty text yields no line from getline, so one empty row is added and the result is never
    // empty.
    if (out.empty()) out.emplace_back();
    return out;
}

}   // namespace

void parseColour(const std::string& hex, double& r, double& g, double& b, double& a) {
    r = g = b = 0;
    a = 1;
    if (hex.size() != 7 && hex.size() != 9) return;
    if (hex[0] != '#') return;
    const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
    if (hex.size() == 7) {
        // "#f4f2ee" gives v = 0xf4f2ee, so r = 0xf4 / 255 = 244 / 255, about 0.957.
        r = ((v >> 16) & 0xff) / 255.0;
        g = ((v >> 8) & 0xff) / 255.0;
        b = (v & 0xff) / 255.0;
    } else {
        // With eight digits alpha takes the lowest byte and each colour sits 8 bits higher:
        // "#00000080" is black with a = 128 / 255, about 0.5.
        r = ((v >> 24) & 0xff) / 255.0;
        g = ((v >> 16) & 0xff) / 255.0;
        b = ((v >> 8) & 0xff) / 255.0;
        a = (v & 0xff) / 255.0;
    }
}

TextPainter::TextPainter() { FT_Init_FreeType(&library_); }

TextPainter::~TextPainter() {
    for (auto& [path, face] : faces_) cairo_font_face_destroy(face);
    // The library stays: cairo may still hold scaled fonts whose FreeType faces are released
    // later through the user-data callback, and those need their library. The generator is a
    // short-lived process, so nothing accumulates.
}

cairo_font_face_t* TextPainter::face(const std::string& fontPath) {
    auto found = faces_.find(fontPath);
    if (found != faces_.end()) return found->second;
    FT_Face ftFace = nullptr;
    // A failed load is not cached, so the next call with this path tries again.
    if (!library_ || FT_New_Face(library_, fontPath.c_str(), 0, &ftFace) != 0) return nullptr;
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, ftFace, doneFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        // The callback was not attached, so the FreeType face is freed by hand, after the cairo
        // face that refers to it.
        FT_Done_Face(ftFace);
        return nullptr;
    }
    faces_[fontPath] = cairoFace;
    return cairoFace;
}

bool TextPainter::draw(cairo_t* cr, const std::string& fontPath, double size, const std::string& colour, bool bold,
                       double cx, double cy, const std::string& text) {
    cairo_font_face_t* fontFace = face(fontPath);
    if (!fontFace) return false;
    cairo_save(cr);
    cairo_set_font_face(cr, fontFace);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    double r, g, b, a;
    parseColour(colour, r, g, b, a);
    cairo_set_source_rgba(cr, r, g, b, a);

    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const auto rows = lines(text);
    const double lineHeight = size * 1.3;
    // For size 20, two rows and cy 100, the line height is 26 and the block starts at 100 - 26 =
    // 74.
    const double top = cy - lineHeight * rows.size() / 2.0;
    for (size_t i = 0; i < rows.size(); ++i) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, rows[i].c_str(), &extents);
        // Centring uses the advance, not the inked width, so side bearings and spaces count.
        const double x = cx - extents.x_advance / 2.0;
        // Centre the em box (ascent + descent) of each line inside its line height.
        const double baseline = top + lineHeight * i + (lineHeight + font.ascent - font.descent) / 2.0;
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, rows[i].c_str());
        if (bold) {
            cairo_set_line_width(cr, size * 0.045);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // The fill must keep the path for the stroke that follows. Half the stroke lies
            // outside the outline: at size 40 the line is 1.8 wide and each edge grows by 0.9.
            cairo_fill_preserve(cr);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    return true;
}

}   // namespace assetgen
