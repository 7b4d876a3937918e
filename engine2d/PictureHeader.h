// PictureHeader: the width and height a PNG or JPEG file states in its header, read without
// decoding the picture, so a caller can refuse a picture too large to decode before it costs
// any memory.
#pragma once
#include <string>

namespace e2d {

// true and the stated size when the file starts as a PNG or a JPEG with a readable size;
// false for anything else.
bool readPictureSize(const std::string& path, int& width, int& height);

}   // namespace e2d
