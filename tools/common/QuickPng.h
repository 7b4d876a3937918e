// Pictures drawn by the generators, encoded as PNG files that read quickly: no row filter and
// a light compression, which a reader inflates in about half the time of the usual adaptive
// filters (sprite sheets and covers are read while a screen first draws), at about the same
// file size.
#pragma once
#include <cairo.h>

#include <string>

namespace tools {

// An ARGB32 surface (premultiplied) as a PNG of 8-bit RGBA with straight alpha, an RGB24 one
// as 8-bit RGB: the same pixels cairo's own PNG writer gives. Empty when the surface has
// another format or cannot be encoded.
std::string quickPng(cairo_surface_t* surface);

}   // namespace tools
