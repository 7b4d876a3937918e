/*
 * Turns a finished cairo image surface into PNG bytes held in a string. quickPng checks the
 * surface and points libpng's output at the result string through append, then walks the pixels
 * from top to bottom. pngRow repacks each row into one reused buffer, which libpng consumes before
 * the next row overwrites it. Unsupported surfaces and errors raised by libpng both give an empty
 * string.
 */
#include "tools/common/QuickPng.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace tools {

namespace {

// One row of native-endian pixels as PNG bytes: RGB24 as RGB; ARGB32 (premultiplied) as
// straight RGBA, rounded as cairo does.
void pngRow(const uint32_t* in, int width, bool alpha, std::vector<png_byte>& out) {
    for (int x = 0; x < width; ++x) {
        const uint32_t p = in[x];
        if (!alpha) {
            png_byte* o = &out[size_t(x) * 3];
            o[0] = png_byte(p >> 16);
            o[1] = png_byte(p >> 8);
            o[2] = png_byte(p);
            continue;
        }
        const uint32_t a = p >> 24;
        png_byte* o = &out[size_t(x) * 4];
        // A fully transparent pixel has no colour to recover, and the divisions below would divide
        // by zero.
        if (a == 0) {
            o[0] = o[1] = o[2] = o[3] = 0;
            continue;
        }
        // Undoes the premultiplication; adding a / 2 rounds to nearest. With a = 128 a stored 64
        // becomes (64 * 255 + 64) / 128 = 128.
        o[0] = png_byte((((p >> 16) & 0xff) * 255 + a / 2) / a);
        o[1] = png_byte((((p >> 8) & 0xff) * 255 + a / 2) / a);
        o[2] = png_byte(((p & 0xff) * 255 + a / 2) / a);
        o[3] = png_byte(a);
    }
}

void append(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

}   // namespace

std::string quickPng(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return {};
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return {};
    const bool alpha = format == CAIRO_FORMAT_ARGB32;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<png_byte> row(size_t(w) * (alpha ? 4 : 3));
    std::string out;
    // row and out are constructed before this point, so a jump back skips no constructor and the
    // return destroys them normally.
    if (setjmp(png_jmpbuf(png))) {   // libpng reports its errors by a jump back here
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append, nullptr);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        // Rows are stride bytes apart, which may be more than w * 4.
        pngRow(reinterpret_cast<const uint32_t*>(data + size_t(y) * stride), w, alpha, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}   // namespace tools
