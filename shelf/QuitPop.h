// QuitPop: the quit confirmation of the bookshelf ("BookSelf@QuitPop"), a confirmation dialog
// (ConfirmPop) over the dimmed shelf. Pictures: title "quit_007.png", message "quit_008.png",
// confirm "quit_001.png", cancel "quit_002.png". Confirm: BookSelf::cancelToQuit(), then
// cancelToInstance() (the application ends); cancel: cancelToQuit(). Touches above the dialog
// do nothing; the shelf ignores Back while it shows.
#pragma once
#include "ui/ConfirmPop.h"

class ScreenFactory;

class QuitPop : public ConfirmPop {
public:
    static QuitPop* create_quitPop_node();   // nullptr on failure
    bool init_quitPop();

    void jumpToCertain(e2d::Ref* sender) override;
    void jumpToCancel(e2d::Ref* sender) override;

protected:
    QuitPop() = default;
    friend class ScreenFactory;
};
