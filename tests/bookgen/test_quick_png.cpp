// The quickly read PNG encoding: it reads back as exactly the pixels cairo's own PNG writer
// gives for the same surface (transparent, translucent and opaque pixels alike), in both
// formats the generators draw; other formats give nothing.
#include "tools/common/QuickPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct Reading {
    const std::string* png;
    size_t at = 0;
};

cairo_status_t readFrom(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reading*>(closure);
    if (r->at + length > r->png->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->png->data() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// The pixels of a PNG as cairo reads them, row after row; empty when it cannot be read.
std::string pixelsOf(const std::string& png) {
    Reading reading{&png};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readFrom, &reading);
    std::string out;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        out += std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(cairo_image_surface_get_format(s));
        for (int y = 0; y < h; ++y)
            out.append(reinterpret_cast<const char*>(cairo_image_surface_get_data(s)) + y * stride, size_t(w) * 4);
    }
    cairo_surface_destroy(s);
    return out;
}

TEST(QuickPng, ReadsBackAsCairosOwnPngDoes) {
    for (cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24}) {
        SCOPED_TRACE(format);
        cairo_surface_t* surface = cairo_image_surface_create(format, 37, 23);
        cairo_t* cr = cairo_create(surface);
        // A gradient of every alpha over part of the picture, the rest left transparent.
        cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 37, 23);
        cairo_pattern_add_color_stop_rgba(ramp, 0, 0.9, 0.1, 0.4, 0.0);
        cairo_pattern_add_color_stop_rgba(ramp, 0.5, 0.2, 0.8, 0.3, 0.5);
        cairo_pattern_add_color_stop_rgba(ramp, 1, 0.1, 0.3, 1.0, 1.0);
        cairo_set_source(cr, ramp);
        cairo_arc(cr, 20, 12, 11, 0, 6.3);
        cairo_fill(cr);
        cairo_pattern_destroy(ramp);
        cairo_destroy(cr);

        std::string theirs;
        ASSERT_EQ(cairo_surface_write_to_png_stream(surface, appendTo, &theirs), CAIRO_STATUS_SUCCESS);
        const std::string ours = tools::quickPng(surface);
        cairo_surface_destroy(surface);
        ASSERT_FALSE(ours.empty());
        const std::string expected = pixelsOf(theirs);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(pixelsOf(ours), expected);
    }
}

TEST(QuickPng, OtherFormatsGiveNothing) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
    EXPECT_TRUE(tools::quickPng(mask).empty());
    cairo_surface_destroy(mask);
    EXPECT_TRUE(tools::quickPng(nullptr).empty());
}

}   // namespace
