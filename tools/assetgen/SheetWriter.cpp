#include "tools/assetgen/SheetWriter.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/assetgen/AtlasPacker.h"
#include "tools/assetgen/FrameTrim.h"
#include "tools/common/QuickPng.h"

namespace assetgen {

namespace {

constexpr int kPadding = 2;

// Writes through a temporary file so that a reader never sees half a file.
bool writeFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << text)) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
    const std::string png = tools::quickPng(surface);
    return !png.empty() && writeFile(path, png);
}

// A number given in halves ("3", "-2.5"): the offsets of trimmed frames are whole or half pixels.
std::string halves(int twice) {
    const std::string whole = (twice < 0 ? "-" : "") + std::to_string(std::abs(twice) / 2);
    return twice % 2 ? whole + ".5" : whole;
}

}   // namespace

bool writeSheet(const Family& family, const ScreenClass& screen, const PaintContext& context, const std::string& outDir,
                std::string& error) {
    const auto specs = context.table->framesOf(family);
    std::vector<cairo_surface_t*> pictures;
    std::vector<TrimBox> boxes;   // the part of each picture the sheet stores
    std::vector<PackedRect> rects;
    for (const FrameSpec* spec : specs) {
        const int w = scaled(spec->width, screen.scale), h = scaled(spec->height, screen.scale);
        cairo_surface_t* picture = paintFrame(*spec, w, h, context, error);
        if (!picture) {
            for (auto* p : pictures) cairo_surface_destroy(p);
            return false;
        }
        pictures.push_back(picture);
        boxes.push_back(trimBox(picture));
        rects.push_back({boxes.back().width, boxes.back().height, 0, 0});
    }
    const AtlasSize size = packRects(rects, kPadding);
    cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
    cairo_t* cr = cairo_create(atlas);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    std::ostringstream frames;
    for (size_t i = 0; i < specs.size(); ++i) {
        const PackedRect& r = rects[i];
        const TrimBox& box = boxes[i];
        const int w = cairo_image_surface_get_width(pictures[i]), h = cairo_image_surface_get_height(pictures[i]);
        // The padding repeats the stored part's edge pixels: a renderer that filters linearly
        // and samples a little past the edge (a scaled window, a stretched block) then meets
        // the frame's own colour, never the transparent gap that would show as a seam.
        cairo_surface_t* stored = cairo_surface_create_for_rectangle(pictures[i], box.x, box.y, box.width, box.height);
        cairo_set_source_surface(cr, stored, r.x, r.y);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, r.x - kPadding, r.y - kPadding, r.width + 2 * kPadding, r.height + 2 * kPadding);
        cairo_fill(cr);
        cairo_surface_destroy(stored);
        cairo_surface_destroy(pictures[i]);
        // The offset moves the stored part's centre from the frame's centre, y up.
        frames << "    <key>" << specs[i]->name << "</key>\n    <dict>\n"
               << "      <key>frame</key><string>{{" << r.x << "," << r.y << "},{" << r.width << "," << r.height
               << "}}</string>\n"
               << "      <key>rotated</key><false/>\n"
               << "      <key>offset</key><string>{" << halves(2 * box.x + box.width - w) << ","
               << halves(h - 2 * box.y - box.height) << "}</string>\n"
               << "      <key>sourceColorRect</key><string>{{" << box.x << "," << box.y << "},{" << box.width << ","
               << box.height << "}}</string>\n"
               << "      <key>sourceSize</key><string>{" << w << "," << h << "}</string>\n    </dict>\n";
    }
    cairo_destroy(cr);

    const std::string dir = outDir + "/" + family.folder;
    std::filesystem::create_directories(dir);
    const std::string base = family.stem + "_" + screen.suffix;
    const bool pngOk = writePng(atlas, dir + "/" + base + ".png");
    cairo_surface_destroy(atlas);
    if (!pngOk) {
        error = "cannot write " + dir + "/" + base + ".png";
        return false;
    }
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n"
          << frames.str() << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
          << "    <key>format</key><integer>2</integer>\n"
          << "    <key>textureFileName</key><string>" << base << ".png</string>\n"
          << "    <key>size</key><string>{" << size.width << "," << size.height
          << "}</string>\n  </dict>\n</dict>\n</plist>\n";
    if (!writeFile(dir + "/" + base + ".plist", plist.str())) {
        error = "cannot write " + dir + "/" + base + ".plist";
        return false;
    }
    return true;
}

bool writeSliderTrack(const std::string& outDir, std::string& error) {
    // Wide enough for the longest track (0.9 x 0.6 x 1536 = 830 px); the brightness panel
    // cuts it to its separator height (at most 4 px on a tablet) from the top.
    const int width = 840, height = 8;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const double r = 2.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, width - r, r, r, -M_PI / 2, 0);
    cairo_line_to(cr, width, height);
    cairo_line_to(cr, 0, height);
    cairo_arc(cr, r, r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::filesystem::create_directories(outDir + "/default");
    const bool ok = writePng(surface, outDir + "/default/default_slider.png");
    cairo_surface_destroy(surface);
    if (!ok) error = "cannot write default/default_slider.png";
    return ok;
}

}   // namespace assetgen
