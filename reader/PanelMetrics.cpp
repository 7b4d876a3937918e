// Settings panel metrics from the frame widths.
#include "reader/PanelMetrics.h"

#include "engine2d/Director.h"
#include "platform/AppProtocol.h"

PanelMetrics PanelMetrics::compute(e2d::SpriteFrameCache* cache) {
    PanelMetrics m;
    m.visible = e2d::Director::getInstance()->getVisibleSize();
    m.a = AppProtocol::SpriteFrame_getContentSize_Width(cache, "default_017.png");
    m.b = AppProtocol::SpriteFrame_getContentSize_Width(cache, "default_016.png");
    m.w4 = AppProtocol::SpriteFrame_getContentSize_Width(cache, "read_interval_004.png");
    m.hi = AppProtocol::SpriteFrame_getContentSize_Width(cache, "read_interval_007.png");
    m.e = (m.visible.width - m.w4) / 5;
    return m;
}
