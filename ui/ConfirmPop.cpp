// The confirmation dialogs' common recipe.
#include "ui/ConfirmPop.h"

#include "engine2d/Menu.h"
#include "engine2d/MenuItemSprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "ui/Frames.h"
#include "ui/ScreenInput.h"
#include "ui/UiElements.h"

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
    e2d::LayerColor* layer = UiElements::layer(m_.visW, m_.visH - m_.dialogHeight, 0, m_.dialogHeight);
    if (!layer) return;
    addChild(layer);
    e2d::Sprite* picture = UiElements::sprite(DefaultFrames::kWhite);
    if (!picture) return;
    UiElements::fill(picture, layer->getContentSize());
    picture->setOpacity(0);
    e2d::MenuItemSprite* item =
        e2d::MenuItemSprite::create(picture, nullptr, [this](e2d::Ref* sender) { jumpToCancel(sender); });
    if (e2d::Menu* menu = item ? e2d::Menu::create(item, nullptr) : nullptr) layer->addChild(menu);
}
