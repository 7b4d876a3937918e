// ScreenMetrics: the standard metrics every screen computes in its metrics step, from the
// visible size and the widths of named frames (frame widths also serve as heights).
//
//   status height   AppProtocol::statusBar_height() (0 here)     status y  visH - status height
//   head height     width of "default_011.png"                    head y    status y - head height
//   return width    width of "default_012.png" (return x = 0)
//   title width     width of "default_014.png" or the screen's own title frame
//   title x         (visW - title width) * 0.5
//   bottom bar      width of "default_016.png" on screens that have one, else 0
//   content height  head y - bottom bar height (the content area starts at the bottom bar)
#pragma once
#include <string>

#include "ui/Frames.h"

namespace e2d {
class SpriteFrameCache;
}

struct ScreenMetrics {
    float visW = 0, visH = 0;
    float statusHeight = 0, statusY = 0;
    float headHeight = 0, headY = 0;
    float returnWidth = 0;
    float titleWidth = 0, titleX = 0;
    float bottomBarHeight = 0;
    float contentHeight = 0;

    // The metrics for the director's visible size. Missing frames measure 0.
    static ScreenMetrics compute(e2d::SpriteFrameCache* cache, bool withBottomBar = false,
                                 const std::string& titleFrame = DefaultFrames::kTitleWidth);
    // The same rules for a given visible size and status height (the layout maths alone).
    static ScreenMetrics compute(e2d::SpriteFrameCache* cache, float visW, float visH, float statusHeight,
                                 bool withBottomBar, const std::string& titleFrame);
};
