// Settings panel metrics from the frame widths.
#include "reader/PanelMetrics.h"

#include "engine2d/Director.h"
#include "platform/AppProtocol.h"
#include "ui/Frames.h"

// Each of the four sizes is a picture's width, even where the panels use it as a height, so
// changing those pictures changes the layout.
PanelMetrics PanelMetrics::compute(e2d::SpriteFrameCache* cache) {
    PanelMetrics m;
    m.visible = e2d::Director::getInstance()->getVisibleSize();
    m.a = AppProtocol::SpriteFrame_getContentSize_Width(cache, DefaultFrames::kSeparator);
    m.b = AppProtocol::SpriteFrame_getContentSize_Width(cache, DefaultFrames::kBarHeight);
    m.w4 = AppProtocol::SpriteFrame_getContentSize_Width(cache, ReadingFrames::kChoiceWidth);
    m.hi = AppProtocol::SpriteFrame_getContentSize_Width(cache, ReadingFrames::kItemHeight);
    // With a width of 640 and w4 of 40, e is 120. The four choices then start at 20, 180, 340 and
    // 500, and the last ends at 620, leaving w4 / 2 on both sides.
    m.e = (m.visible.width - m.w4) / 5;
    return m;
}
