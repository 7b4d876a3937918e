#include "tools/common/CoverPainter.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

#include "engine2d/Utf8.h"
#include "tools/common/QuickPng.h"

namespace tools {

namespace {

struct Rgb {
    double r, g, b;
};

Rgb rgb(std::uint32_t c) { return {((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0}; }

// c mixed towards white (amount > 0) or black (amount < 0).
Rgb shade(std::uint32_t c, double amount) {
    Rgb v = rgb(c);
    auto mix = [amount](double x) { return amount >= 0 ? x + (1 - x) * amount : x * (1 + amount); };
    return {mix(v.r), mix(v.g), mix(v.b)};
}

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The UTF-8 text cut into its characters (each a complete sequence).
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = e2d::utf8::step(text, i).length;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Draws text with its horizontal centre at cx and its baseline at y.
void centred(cairo_t* cr, const std::string& text, double cx, double y) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_move_to(cr, cx - ext.x_advance / 2, y);
    cairo_show_text(cr, text.c_str());
}

// The characters top-down in a column centred on cx, starting at top, with the given step.
void column(cairo_t* cr, const std::vector<std::string>& chars, double cx, double top, double size, double step) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Commas and full stops sit in the upper right of their square in vertical text.
        const bool corner = chars[i] == "、" || chars[i] == "，" || chars[i] == "。";
        const double dx = corner ? size * 0.55 : 0, dy = corner ? -size * 0.55 : 0;
        centred(cr, chars[i], cx + dx, top + i * step + size * 0.88 + dy);
    }
}

// The PNG bytes of what was drawn ("" when drawing or encoding failed); releases both.
std::string finishPng(cairo_t* cr, cairo_surface_t* surface) {
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    const std::string png = drawn ? quickPng(surface) : std::string();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return png;
}

void paintCloth(cairo_t* cr, const CoverStyle& style) {
    const double w = CoverPainter::kWidth, h = CoverPainter::kHeight;
    // Cloth with a faint top-to-bottom sheen.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, w, h);
    Rgb light = shade(style.cloth, 0.10), dark = shade(style.cloth, -0.12);
    cairo_pattern_add_color_stop_rgb(sheen, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(sheen, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);

    // The bound edge on the left: a darker strip with four stitches wrapped round it.
    const double spine = 34;
    setColour(cr, shade(style.cloth, -0.25));
    cairo_rectangle(cr, 0, 0, spine, h);
    cairo_fill(cr);
    setColour(cr, shade(style.cloth, 0.55), 0.9);
    cairo_set_line_width(cr, 2.0);
    for (int i = 0; i < 4; ++i) {
        const double y = h * (0.12 + 0.76 * i / 3.0);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, spine - 8, y);
        cairo_stroke(cr);
        cairo_arc(cr, spine - 8, y, 3.2, 0, 6.2832);
        cairo_fill(cr);
    }
    cairo_move_to(cr, spine - 8, h * 0.12);
    cairo_line_to(cr, spine - 8, h * 0.88);
    cairo_stroke(cr);

    // A thin frame inside the board.
    setColour(cr, shade(style.cloth, 0.35), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, spine + 12, 12, w - spine - 24, h - 24);
    cairo_stroke(cr);
}

}   // namespace

CoverPainter::CoverPainter(const std::string& fontPath) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return;
    }
    if (FT_New_Face(library_, fontPath.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        FT_Done_FreeType(library_);
        library_ = nullptr;
        return;
    }
    font_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
    // cairo may keep the font face in its caches after we let go of it: the FreeType face is
    // released when cairo destroys the font face, not before.
    static const cairo_user_data_key_t key{};
    cairo_font_face_set_user_data(font_, &key, face_, [](void* face) { FT_Done_Face(static_cast<FT_Face>(face)); });
}

CoverPainter::~CoverPainter() {
    if (font_) cairo_font_face_destroy(font_);
    // The library is left to the end of the process: a cached face may still use it.
}

std::string CoverPainter::paint(const std::string& title, const std::string& author, const CoverStyle& style) const {
    if (!font_) return std::string();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, font_);
    paintCloth(cr, style);

    // Title slip in the upper right, as on a thread-bound book.
    const std::vector<std::string> chars = characters(title);
    const std::size_t n = std::max<std::size_t>(chars.size(), 1);
    const double slipW = 74, slipX = kWidth - 40 - slipW, slipY = 36;
    const double maxSlipH = 320;
    const double size = std::min(44.0, (maxSlipH - 36) / (n * 1.08));
    const double step = size * 1.08;
    const double slipH = std::max(170.0, n * step + 36);
    setColour(cr, rgb(0xf4efe2));
    cairo_rectangle(cr, slipX, slipY, slipW, slipH);
    cairo_fill(cr);
    setColour(cr, shade(style.cloth, -0.1), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, slipX + 5, slipY + 5, slipW - 10, slipH - 10);
    cairo_stroke(cr);
    setColour(cr, rgb(0x28231f));
    cairo_set_font_size(cr, size);
    const double textTop = slipY + (slipH - n * step) / 2;
    column(cr, chars, slipX + slipW / 2, textTop, size, step);

    // Author, top-down beside the slip.
    const std::vector<std::string> authorChars = characters(author);
    if (!authorChars.empty()) {
        const double aSize = std::min(22.0, 200.0 / authorChars.size());
        cairo_set_font_size(cr, aSize);
        setColour(cr, rgb(0xf4efe2), 0.92);
        column(cr, authorChars, slipX - 26, slipY + 8, aSize, aSize * 1.12);
    }

    // Seal in the lower left of the board.
    if (!style.sealText.empty()) {
        const double s = 50, x = 64, y = kHeight - 40 - s;
        setColour(cr, rgb(style.seal));
        cairo_rectangle(cr, x, y, s, s);
        cairo_fill(cr);
        setColour(cr, rgb(0xf8f2e6));
        cairo_set_line_width(cr, 1.5);
        cairo_rectangle(cr, x + 4, y + 4, s - 8, s - 8);
        cairo_stroke(cr);
        const std::vector<std::string> seal = characters(style.sealText);
        const double sealSize = seal.size() > 1 ? 19 : 30;
        cairo_set_font_size(cr, sealSize);
        column(cr, seal, x + s / 2, y + (s - seal.size() * sealSize * 1.02) / 2, sealSize, sealSize * 1.02);
    }

    return finishPng(cr, surface);
}

namespace {

// The plain cover's board: the colours and proportions of the stand-in cover the shelf shows
// (assets/icons/default_cover.svg), at the painter's size.
void paintPlainBoard(cairo_t* cr) {
    const double w = CoverPainter::kWidth, h = CoverPainter::kHeight, unit = w / 180;
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, 0, 0, h);
    Rgb top = rgb(0xebe5da), bottom = rgb(0xd9d1c3);
    cairo_pattern_add_color_stop_rgb(paper, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(paper, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, paper);
    cairo_paint(cr);
    cairo_pattern_destroy(paper);
    setColour(cr, rgb(0xc9bfae));
    cairo_rectangle(cr, 0, 0, 14 * unit, h);
    cairo_fill(cr);
    setColour(cr, rgb(0xb7ab97));
    cairo_set_line_width(cr, 2 * unit);
    cairo_rectangle(cr, 30 * unit, 26 * unit, 124 * unit, 188 * unit);
    cairo_stroke(cr);
}

double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.x_advance;
}

// The characters in lines no wider than width in the current font size; a line that would
// break a Latin word moves the word to the next line when the line has room before it.
std::vector<std::string> wrap(cairo_t* cr, const std::vector<std::string>& chars, double width) {
    std::vector<std::string> out(1);
    for (const std::string& c : chars) {
        if (out.back().empty() && c == " ") continue;
        if (out.back().empty() || textWidth(cr, out.back() + c) <= width) {
            out.back() += c;
            continue;
        }
        std::string next = c;
        const std::size_t space = out.back().rfind(' ');
        if (c != " " && static_cast<unsigned char>(c[0]) < 0x80 && space != std::string::npos && space > 0) {
            next = out.back().substr(space + 1) + c;
            out.back().resize(space);
        }
        out.push_back(next == " " ? std::string() : next);
    }
    return out;
}

}   // namespace

std::string CoverPainter::paintPlain(const std::string& title, const std::string& author) const {
    if (!font_) return std::string();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, font_);
    paintPlainBoard(cr);

    // The title in the upper part of the frame, in the largest size whose lines fit it; at the
    // smallest size the lines that do not fit are left out, the last shown ending in "…".
    const double unit = kWidth / 180.0, frameX = 30 * unit, frameW = 124 * unit;
    const double textW = frameW - 16 * unit, top = 40 * unit, titleH = 112 * unit, smallest = 8 * unit;
    const std::vector<std::string> chars = characters(title);
    double size = 22 * unit;
    std::vector<std::string> rows;
    for (;; size -= unit) {
        cairo_set_font_size(cr, size);
        rows = wrap(cr, chars, textW);
        if (rows.size() * size * 1.3 <= titleH || size - unit < smallest) break;
    }
    const std::size_t fit = std::max<std::size_t>(1, static_cast<std::size_t>(titleH / (size * 1.3)));
    if (rows.size() > fit) {
        rows.resize(fit);
        std::vector<std::string> last = characters(rows.back());
        while (!last.empty() && textWidth(cr, rows.back() + "…") > textW) {
            last.pop_back();
            rows.back().clear();
            for (const std::string& c : last) rows.back() += c;
        }
        rows.back() += "…";
    }
    setColour(cr, rgb(0x28231f));
    const double rowsTop = top + (titleH - rows.size() * size * 1.3) / 2;
    for (std::size_t i = 0; i < rows.size(); ++i)
        centred(cr, rows[i], frameX + frameW / 2, rowsTop + i * size * 1.3 + size * 0.95);

    // The stand-in's red mark under the title, then the author.
    const double markY = top + titleH + 12 * unit;
    setColour(cr, rgb(0xef6b63));
    cairo_set_line_width(cr, 2 * unit);
    cairo_move_to(cr, frameX + frameW / 2 - 14 * unit, markY);
    cairo_line_to(cr, frameX + frameW / 2 + 14 * unit, markY);
    cairo_stroke(cr);
    const std::vector<std::string> authorChars = characters(author);
    if (!authorChars.empty()) {
        const double authorSize = std::min(12 * unit, textW / authorChars.size());
        cairo_set_font_size(cr, authorSize);
        setColour(cr, rgb(0x595959));
        centred(cr, author, frameX + frameW / 2, markY + 16 * unit + authorSize * 0.5);
    }

    return finishPng(cr, surface);
}

}   // namespace tools
