// Writes one sprite sheet: the frames of a family drawn at a screen class's size, each trimmed
// to its visible part (FrameTrim), packed into a PNG texture, and the ".plist" that names each
// frame's stored rectangle in it, the frame's whole size ("sourceSize") and where the stored
// part lies in it ("offset" of its centre, y up, and "sourceColorRect", top left).
#pragma once
#include <string>

#include "tools/assetgen/DesignTable.h"
#include "tools/assetgen/FramePainter.h"

namespace assetgen {

// Writes <outDir>/<folder>/<stem>_<suffix>.plist and .png. False with a message in error
// when a frame cannot be drawn or a file cannot be written.
bool writeSheet(const Family& family, const ScreenClass& screen, const PaintContext& context, const std::string& outDir,
                std::string& error);

// The slider track picture "default/default_slider.png": a rounded white bar.
bool writeSliderTrack(const std::string& outDir, std::string& error);

}   // namespace assetgen
