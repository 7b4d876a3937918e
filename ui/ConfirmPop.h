// ConfirmPop: a modal confirmation dialog at the bottom of the screen over the dimmed screen
// (the layout of ConfirmDialog): a title, a message, a confirm and a cancel button, each a
// picture of the dialog's sheet. Touches above the dialog do nothing, or cancel when the
// dialog asks for that. QuitPop, ManagePop (shelf) and PromptPop (reader) are ConfirmPops that
// give their pictures and their two actions.
#pragma once
#include "engine2d/Node.h"
#include "ui/ConfirmDialog.h"

namespace e2d {
class Ref;
}

class ConfirmPop : public e2d::Node {
public:
    virtual void jumpToCertain(e2d::Ref* sender) = 0;
    virtual void jumpToCancel(e2d::Ref* sender) = 0;

protected:
    struct Pictures {
        const char* title;
        const char* message;
        const char* confirm;
        const char* cancel;
    };

    // Initialises the node and draws, in this order: dim layer, head with the title, body with
    // the message, the lines below and above the body, confirm button, separator, cancel
    // button and, with `cancelAbove`, an invisible button over everything above the dialog
    // that cancels; then the modal touch listener. False when the node cannot initialise.
    bool init_confirmPop(const Pictures& pictures, bool cancelAbove = false);

    ConfirmDialog m_;

private:
    void addCancellingArea();
};
