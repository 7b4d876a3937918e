// The desktop icon, drawn from one element of an SVG drawing (the group "icon" of the
// application's picture): fitted into a square of `pixels`, written as a PNG and as a
// stand-alone SVG of the same shapes (cairo's SVG surface), for the hicolor icon theme.
#pragma once
#include <string>

namespace assetgen {

// False with a message in error when the drawing, its element or a file cannot be had.
bool writeDesktopIcon(const std::string& svgPath, const std::string& elementId, int pixels, const std::string& pngPath,
                      const std::string& outSvgPath, std::string& error);

}   // namespace assetgen
