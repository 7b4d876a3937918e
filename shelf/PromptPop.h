// PromptPop: the end-of-book prompt of the reading scene, a modal confirmation dialog at the
// bottom of the screen over a dimmed page (the layout of ConfirmDialog). Its host adds it as
// "BookChapter@PromptPop" at local z-order 4. Confirm: BookChapter::cancelOfPromptPop(), then
// BookChapter::jumpToBookSelf() (back to the shelf); cancel: cancelOfPromptPop(), then
// jumpToRecommend() (the store's recommended list). Touches above the dialog do nothing.
#pragma once
#include "engine2d/Node.h"
#include "shelf/ConfirmDialog.h"

namespace e2d { class Ref; class SpriteFrameCache; }

class PromptPop : public e2d::Node {
public:
    static PromptPop* create_promptPop_node();   // nullptr on failure
    bool init_promptPop();

    void draw_promptPop_layer();      // dim layer
    void draw_promptPop_interval();   // metrics
    void draw_promptPop_head();       // title "quit_012.png"
    void draw_promptPop_tiled();      // message "quit_011.png"
    void draw_promptPop_Hline_001();
    void draw_promptPop_Hline_002();
    void draw_promptPop_certain();    // "quit_009.png"
    void draw_promptPop_Vline();
    void draw_promptPop_cancel();     // "quit_010.png"
    void promptPop_touch_event();     // modal touch listener

    void jumpToCertain(e2d::Ref* sender = nullptr);
    void jumpToCancel(e2d::Ref* sender = nullptr);

protected:
    PromptPop() = default;

private:
    e2d::SpriteFrameCache* cache_ = nullptr;
    ConfirmDialog m_;
};
