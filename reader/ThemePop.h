// ThemePop: the reading menu over the page: a dark head bar with a return button and a bar
// of five items (catalog, flip mode, day/night, brightness, reading settings). The flip,
// brightness and reading-settings items open one settings panel at a time just above the bar
// ("ThemePop@OtherPop", height P); a tap anywhere else ("ThemePop@Other") closes the menu.
// Its touch listener swallows every touch, so nothing under the menu reacts.
#pragma once
#include "engine2d/Node.h"

namespace e2d {
class SpriteFrameCache;
class Ref;
}   // namespace e2d

class ThemePop : public e2d::Node {
public:
    ThemePop() = default;
    ~ThemePop() override;
    static ThemePop* create_temePop_node();     // nullptr when the node cannot initialise
    static ThemePop* create_temePop_static();   // the most recently built menu
    bool init_chapterPop();

    // Bar items.
    void jumpToCatalog(e2d::Ref* sender);
    void jumpToFlip_001(e2d::Ref* sender);   // open the flip panel
    void jumpToFlip_002(e2d::Ref* sender);   // close it
    void jumpToDay(e2d::Ref* sender);
    void jumpToNight(e2d::Ref* sender);
    void jumpToLight_001(e2d::Ref* sender);
    void jumpToLight_002(e2d::Ref* sender);
    void jumpToRead_001(e2d::Ref* sender);
    void jumpToRead_002(e2d::Ref* sender);
    void jumpToBookSelf(e2d::Ref* sender);
    void cancelToTempPop(e2d::Ref* sender);

    // Called by the open panel after a choice.
    void refreshOfBack();
    void refreshOfFlip();
    void refreshOfFormat();

    float panelHeight() const { return P_; }

private:
    void draw_themePop_interval();
    void draw_themePop_statusBar();
    void draw_themePop_head();
    void draw_themePop_return();
    void draw_themePop_catalog();
    void draw_themePop_flip_001();
    void draw_themePop_flip_002();
    void draw_themePop_day_001();
    void draw_themePop_day_002();
    void draw_themePop_light_001();
    void draw_themePop_light_002();
    void draw_themePop_read_001();
    void draw_themePop_read_002();
    void draw_themePop_other();
    void draw_themePop_event();
    void drawDayItem();                               // state by the stored night flag
    void openPanel(e2d::Node* panel, float height);   // "ThemePop@OtherPop", P, closing area
    void closePanel();
    void addBarItem(const char* name, float x, const char* icon, bool accent, void (ThemePop::*action)(e2d::Ref*));

    e2d::SpriteFrameCache* cache_ = nullptr;
    e2d::Node* head_ = nullptr;
    float visW_ = 0, visH_ = 0;
    float statusHeight_ = 0, headHeight_ = 0, headY_ = 0, returnWidth_ = 0;
    float itemWidth_ = 0, barHeight_ = 0;
    float P_ = 0;
};
