/*
 * Renders one SVG element twice through the same helper, first into an image surface saved as PNG,
 * then into a cairo SVG surface that writes its own file. The second output is started only when
 * the first succeeded, so a failure there leaves the PNG in place. The drawing is loaded once and
 * released on each way out.
 */
#include "tools/assetgen/DesktopIcon.h"

#include <cairo-svg.h>
#include <librsvg/rsvg.h>

namespace assetgen {

namespace {
// Draws the element into a surface, fitted into its square; false with the reason.
bool drawElement(RsvgHandle* handle, const std::string& id, cairo_surface_t* surface, int pixels, std::string& error) {
    cairo_t* cr = cairo_create(surface);
    GError* gerror = nullptr;
    RsvgRectangle viewport{0, 0, double(pixels), double(pixels)};
    // librsvg scales the element itself to the viewport, wherever it lies in the drawing; it wants
    // the id with a leading '#'.
    const bool ok = rsvg_handle_render_element(handle, cr, ("#" + id).c_str(), &viewport, &gerror);
    if (!ok) error = "cannot draw #" + id + (gerror ? std::string(": ") + gerror->message : "");
    if (gerror) g_error_free(gerror);
    cairo_destroy(cr);
    return ok;
}
}   // namespace

bool writeDesktopIcon(const std::string& svgPath, const std::string& elementId, int pixels, const std::string& pngPath,
                      const std::string& outSvgPath, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svgPath.c_str(), &gerror);
    if (!handle) {
        error = "cannot read " + svgPath + (gerror ? std::string(": ") + gerror->message : "");
        if (gerror) g_error_free(gerror);
        return false;
    }
    // Checked before a surface is created, so a wrong id gets its own message and no file is
    // written.
    if (!rsvg_handle_has_sub(handle, ("#" + elementId).c_str())) {
        error = svgPath + " has no element #" + elementId;
        g_object_unref(handle);
        return false;
    }
    cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
    bool ok = drawElement(handle, elementId, png, pixels, error);
    if (ok && cairo_surface_write_to_png(png, pngPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + pngPath;
        ok = false;
    }
    cairo_surface_destroy(png);
    if (ok) {
        cairo_surface_t* svg = cairo_svg_surface_create(outSvgPath.c_str(), pixels, pixels);
        ok = drawElement(handle, elementId, svg, pixels, error);
        // Finishing makes cairo complete the file, so a write error may show in the status only
        // after this call.
        cairo_surface_finish(svg);
        if (ok && cairo_surface_status(svg) != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + outSvgPath;
            ok = false;
        }
        cairo_surface_destroy(svg);
    }
    g_object_unref(handle);
    return ok;
}

}   // namespace assetgen
