// PromptPop: the end-of-book prompt of the reading scene, a confirmation dialog (ConfirmPop)
// over the dimmed page. Its host adds it as "BookChapter@PromptPop" at local z-order 4.
// Pictures: title "quit_012.png", message "quit_011.png", confirm "quit_009.png", cancel
// "quit_010.png". Confirm: BookChapter::cancelOfPromptPop(), then jumpToBookSelf() (back to the
// shelf); cancel: cancelOfPromptPop(), then jumpToRecommend() (the store's recommended list).
// Touches above the dialog do nothing.
#pragma once
#include "ui/ConfirmPop.h"

class ScreenFactory;

class PromptPop : public ConfirmPop {
public:
    static PromptPop* create_promptPop_node();   // nullptr on failure
    bool init_promptPop();

    void jumpToCertain(e2d::Ref* sender) override;
    void jumpToCancel(e2d::Ref* sender) override;

protected:
    PromptPop() = default;
    friend class ScreenFactory;
};
