/*
 * Turns one frame record into a picture, with paintFrame choosing the painter by the frame's kind.
 * Text, swatch and sample painters scale the cairo context, so they work in design units; blocks
 * and SVG drawings are laid out directly in device pixels. Painters that can fail return false
 * with a message, to which paintFrame adds the frame's name before it drops the surface.
 */
#include "tools/assetgen/FramePainter.h"

#include <librsvg/rsvg.h>

#include <cmath>

#include "tools/assetgen/TileTexture.h"

namespace assetgen {

namespace {

void setColour(cairo_t* cr, const std::string& hex) {
    double r, g, b, a;
    parseColour(hex, r, g, b, a);
    cairo_set_source_rgba(cr, r, g, b, a);
}

// A solid block, optionally with a line along its top or bottom edge ("#rrggbb:thickness",
// thickness in design pixels, at least one device pixel).
void paintBlock(cairo_t* cr, const FrameSpec& frame, int width, int height) {
    auto options = parseOptions(frame.source);
    setColour(cr, options.count("fill") ? options["fill"] : "#ffffff");
    cairo_paint(cr);
    // Edge lines follow the vertical scale only: thickness 2 on a frame of design height 100 drawn
    // 142 pixels high is 2.84 and becomes 3 whole pixels.
    const double sy = double(height) / frame.height;
    for (const char* edge : {"top", "bottom"}) {
        if (!options.count(edge)) continue;
        const std::string& value = options[edge];
        const auto colon = value.find(':');
        // Without a colon the thickness is 1 and the whole value is the colour, because substr(0,
        // npos) takes all of it.
        const double design = colon == std::string::npos ? 1 : std::atof(value.c_str() + colon + 1);
        const double pixels = std::max(1.0, std::round(design * sy));
        setColour(cr, value.substr(0, colon));
        const double y = std::string(edge) == "top" ? 0 : height - pixels;
        cairo_rectangle(cr, 0, y, width, pixels);
        cairo_fill(cr);
    }
}

bool paintSvg(cairo_t* cr, const std::string& path, int width, int height, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        error = "cannot read " + path + (gerror ? std::string(": ") + gerror->message : "");
        if (gerror) g_error_free(gerror);
        return false;
    }
    // librsvg fits the whole document into this rectangle and keeps its proportions, so a drawing
    // of another shape leaves transparent margins.
    RsvgRectangle viewport{0, 0, double(width), double(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    if (!ok) {
        error = "cannot draw " + path + (gerror ? std::string(": ") + gerror->message : "");
        if (gerror) g_error_free(gerror);
    }
    g_object_unref(handle);
    return ok;
}

bool paintTexts(cairo_t* cr, const FrameSpec& frame, int width, int height, const PaintContext& context,
                std::string& error) {
    cairo_save(cr);
    // The two factors are taken separately because width and height were rounded on their own and
    // may differ slightly in scale.
    cairo_scale(cr, double(width) / frame.width, double(height) / frame.height);
    bool ok = true;
    // Texts are drawn in table order, so a later one lies over an earlier one. A failure does not
    // end the loop but makes the result false; a frame without texts succeeds with nothing drawn.
    for (const TextSpec* text : context.table->textsOf(frame.name)) {
        if (!context.text->draw(cr, context.defaultFont, text->size, text->colour, text->bold, text->x * frame.width,
                                text->y * frame.height, text->text)) {
            error = "cannot open the font " + context.defaultFont;
            ok = false;
        }
    }
    cairo_restore(cr);
    return ok;
}

// A background swatch of the reading settings: a disc of the page colour; the selected one
// is ringed in the accent colour.
void paintSwatch(cairo_t* cr, const FrameSpec& frame, int width, int height) {
    auto options = parseOptions(frame.source);
    cairo_save(cr);
    cairo_scale(cr, double(width) / frame.width, double(height) / frame.height);
    const double cx = frame.width / 2.0, cy = frame.height / 2.0;
    // For a 100 x 100 frame the disc has radius 36. The ring of a selected swatch is centred on
    // radius 43 and 5 wide, so it reaches 45.5 and stays inside the half width of 50.
    const double radius = std::min(frame.width, frame.height) * 0.36;
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    setColour(cr, options["color"]);
    // The path is kept for the faint outline; the stroke after it clears the path, so the ring
    // starts afresh.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
    if (options["selected"] == "1") {
        cairo_arc(cr, cx, cy, radius + 7, 0, 2 * M_PI);
        cairo_set_line_width(cr, 5);
        setColour(cr, "#ef6b63");
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A typeface sample: a white card with one character drawn in that typeface.
bool paintSample(cairo_t* cr, const FrameSpec& frame, int width, int height, const PaintContext& context,
                 std::string& error) {
    auto options = parseOptions(frame.source);
    cairo_save(cr);
    cairo_scale(cr, double(width) / frame.width, double(height) / frame.height);
    // The inset of 2 leaves room for the outer half (1.25) of the 2.5 wide outline, which would
    // otherwise be cut at the frame's edge.
    const double w = frame.width, h = frame.height, r = w * 0.16, inset = 2;
    cairo_new_sub_path(cr);
    // Four corner arcs, clockwise from the top right; cairo joins each to the next with a straight
    // line, which forms the card's sides.
    cairo_arc(cr, w - inset - r, inset + r, r, -M_PI / 2, 0);
    cairo_arc(cr, w - inset - r, h - inset - r, r, 0, M_PI / 2);
    cairo_arc(cr, inset + r, h - inset - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, inset + r, inset + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
    setColour(cr, "#ffffff");
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, "#d8d8d8");
    cairo_stroke(cr);
    const bool ok = context.text->draw(cr, options["font"], h * 0.56, "#28231f", false, w / 2, h / 2,
                                       options.count("text") ? options["text"] : "字");
    if (!ok) error = "cannot open the font " + options["font"];
    cairo_restore(cr);
    return ok;
}

}   // namespace

// The caller owns the returned surface and must destroy it. A new image surface starts fully
// transparent, so whatever a painter leaves untouched stays so.
cairo_surface_t* paintFrame(const FrameSpec& frame, int width, int height, const PaintContext& context,
                            std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    bool ok = true;
    const std::string svgPath = context.sourceDir + "/" + frame.source;
    if (frame.kind == "measure") {
        // Only its size is used by the screens; it stays transparent.
    } else if (frame.kind == "block") {
        paintBlock(cr, frame, width, height);
    } else if (frame.kind == "svg") {
        ok = paintSvg(cr, svgPath, width, height, error);
    } else if (frame.kind == "text") {
        ok = paintTexts(cr, frame, width, height, context, error);
    } else if (frame.kind == "svgtext") {
        // The texts go on top of the drawing and are skipped when it fails, which keeps the
        // drawing's error message.
        ok = paintSvg(cr, svgPath, width, height, error) && paintTexts(cr, frame, width, height, context, error);
    } else if (frame.kind == "tile") {
        auto options = parseOptions(frame.source);
        TileStyle style;
        style.base = options["base"];
        // A missing option reads as an empty string, which atof and atoi turn into 0.
        style.blotch = std::atof(options["blotch"].c_str());
        style.grain = std::atof(options["grain"].c_str());
        style.fibre = std::atof(options["fibre"].c_str());
        style.seed = static_cast<unsigned>(std::atoi(options["seed"].c_str()));
        // paintTile takes the surface rather than a context, so the context is ended first; a new
        // one is made afterwards because the common cairo_destroy below expects one.
        cairo_destroy(cr);
        paintTile(surface, style);
        cr = cairo_create(surface);
    } else if (frame.kind == "swatch") {
        paintSwatch(cr, frame, width, height);
    } else if (frame.kind == "sample") {
        ok = paintSample(cr, frame, width, height, context, error);
    } else {
        error = "unknown kind " + frame.kind;
        ok = false;
    }
    cairo_destroy(cr);
    if (!ok) {
        error = frame.name + ": " + error;
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

}   // namespace assetgen
