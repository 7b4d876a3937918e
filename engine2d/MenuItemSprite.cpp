/*
 * Builds a button from up to three pictures and shows the one that fits its state. The overrides
 * call the base class first, because updateImages() reads the flags it has just changed.
 */
#include "MenuItemSprite.h"

namespace e2d {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    // Each picture may be null; it is then neither added as a child nor shown.
    item->callback_ = std::move(callback);
    Node* images[3] = {normal, selected, disabled};
    for (Node* image : images) {
        if (!image) continue;
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        item->addChild(image);
    }
    item->normal_ = normal;
    item->selected_img_ = selected;
    item->disabled_ = disabled;
    // The item is as large as its normal picture is drawn (a scaled picture scales the item).
    if (normal) item->setContentSize(normal->getBoundingBox().size);
    item->updateImages();
    item->autorelease();
    return item;
}

// The disabled picture wins over the selected one. A disabled item without a disabled picture
// keeps showing the normal or selected one, and a pressed item without a selected picture keeps
// the normal one.
void MenuItemSprite::updateImages() {
    bool showSelected = selected_ && selected_img_;
    bool showDisabled = !enabled_ && disabled_;
    if (normal_) normal_->setVisible(!showSelected && !showDisabled);
    if (selected_img_) selected_img_->setVisible(showSelected && !showDisabled);
    if (disabled_) disabled_->setVisible(showDisabled);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

}   // namespace e2d
