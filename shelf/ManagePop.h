// ManagePop: the delete confirmation of the bookshelf's manage mode ("BookSelf@ManagePop"), a
// confirmation dialog (ConfirmPop) plus an invisible button over everything above it that
// cancels. Pictures: title "quit_005.png", message "quit_006.png", confirm "quit_001.png",
// cancel "quit_002.png". Confirm deletes every marked book (rows first; the book's directory
// only when its rows went), then closes the dialog and returns the shelf to normal mode;
// cancel only closes the dialog.
#pragma once
#include "ui/ConfirmPop.h"

class ScreenFactory;

class ManagePop : public ConfirmPop {
public:
    static ManagePop* create_managePop_node();   // nullptr on failure
    bool init_managePop();

    void jumpToCertain(e2d::Ref* sender) override;
    void jumpToCancel(e2d::Ref* sender) override;

    // Deletes the marked books; answers how many were removed (rows and directory).
    static int deleteMarkedBooks();

protected:
    ManagePop() = default;
    friend class ScreenFactory;
};
