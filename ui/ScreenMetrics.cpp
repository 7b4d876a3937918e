// The standard screen metrics.
#include "ui/ScreenMetrics.h"

#include "engine2d/Director.h"
#include "platform/AppProtocol.h"
#include "ui/Frames.h"

// Reads the visible size and status height, then hands them to the overload that does the
// arithmetic, which can thus run with any given size. Vertical values are stacked downwards from
// the top edge, each built on the one before, so their order matters.
ScreenMetrics ScreenMetrics::compute(e2d::SpriteFrameCache* cache, bool withBottomBar, const std::string& titleFrame) {
    e2d::Size visible = e2d::Director::getInstance()->getVisibleSize();
    return compute(cache, visible.width, visible.height, AppProtocol::statusBar_height(), withBottomBar, titleFrame);
}

ScreenMetrics ScreenMetrics::compute(e2d::SpriteFrameCache* cache, float visW, float visH, float statusHeight,
                                     bool withBottomBar, const std::string& titleFrame) {
    auto width = [cache](const char* frame) { return AppProtocol::SpriteFrame_getContentSize_Width(cache, frame); };
    ScreenMetrics m;
    m.visW = visW;
    m.visH = visH;
    m.statusHeight = statusHeight;
    m.statusY = visH - statusHeight;
    m.headHeight = width(DefaultFrames::kHeadHeight);
    m.headY = m.statusY - m.headHeight;
    m.returnWidth = width(DefaultFrames::kButtonWidth);
    m.titleWidth = AppProtocol::SpriteFrame_getContentSize_Width(cache, titleFrame);
    m.titleX = (visW - m.titleWidth) * 0.5f;
    m.bottomBarHeight = withBottomBar ? width(DefaultFrames::kBarHeight) : 0;
    // With visH 1000, no status bar, head 100 and bottom bar 80, headY is 900 and the content
    // height 820.
    m.contentHeight = m.headY - m.bottomBarHeight;
    return m;
}
