// The confirmation dialogs' common recipe.
#include "ui/ConfirmPop.h"

#include "engine2d/SpriteFrameCache.h"
#include "ui/Frames.h"
#include "ui/ScreenInput.h"

// Builds the dialog by measuring the layout into m_ and letting m_ attach each piece to this node,
// while the buttons lead to the subclass's jumpToCertain and jumpToCancel. The measuring comes
// before the pieces, and the body before the lines that overlap it.
bool ConfirmPop::init_confirmPop(const Pictures& pictures, bool cancelAbove) {
    if (!init()) return false;
    ConfirmDialog::addDim(this);
    m_ = ConfirmDialog::compute(e2d::SpriteFrameCache::getInstance());
    m_.addHead(this, pictures.title);
    m_.addBody(this, pictures.message);
    m_.addLowerLine(this);
    m_.addUpperLine(this);
    m_.addConfirm(this, pictures.confirm, [this](e2d::Ref* sender) { jumpToCertain(sender); });
    m_.addSeparator(this);
    m_.addCancel(this, pictures.cancel, [this](e2d::Ref* sender) { jumpToCancel(sender); });
    if (cancelAbove) addCancellingArea();
    ScreenInput::installSwallowingTouch(this);
    return true;
}

// An invisible button over everything above the dialog: a touch there cancels.
void ConfirmPop::addCancellingArea() {
    // With visH 1136 and a dialog height of 304, the area is 832 high and starts at 304.
    m_.addTouchArea(this, m_.visH - m_.dialogHeight, m_.dialogHeight,
                    [this](e2d::Ref* sender) { jumpToCancel(sender); });
}
