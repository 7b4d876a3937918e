// Buttons of the reading menu and its panels.
#include "reader/ReaderElements.h"

#include "engine2d/MenuItemSprite.h"
#include "ui/UiElements.h"

e2d::Menu* ReaderElements::addFillingButton(e2d::Node* parent, const ButtonLook& look, e2d::MenuItem::Callback action) {
    e2d::Sprite* normal = UiElements::sprite(look.normal);
    e2d::Sprite* selected = UiElements::sprite(look.selected);
    if (!normal || !selected || !parent) return nullptr;
    if (look.normalTint) normal->setColor(*look.normalTint);
    if (look.selectedTint) selected->setColor(*look.selectedTint);
    if (look.normalHidden) normal->setOpacity(0);
    e2d::MenuItemSprite* item = e2d::MenuItemSprite::create(normal, selected, std::move(action));
    if (!item) return nullptr;
    const e2d::Size& own = normal->getContentSize();
    const e2d::Size& want = parent->getContentSize();
    if (own.width > 0 && own.height > 0) item->setScale(want.width / own.width, want.height / own.height);
    e2d::Menu* menu = e2d::Menu::create(item);
    if (menu) parent->addChild(menu);
    return menu;
}
