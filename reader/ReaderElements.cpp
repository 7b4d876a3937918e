// Buttons of the reading menu and its panels.
#include "reader/ReaderElements.h"

#include "engine/BookProtocol.h"
#include "engine2d/Label.h"
#include "engine2d/MenuItemSprite.h"
#include "ui/Frames.h"
#include "ui/UiElements.h"

// The parent must already have its final size, because the scale is worked out once, here. Both
// pictures and the parent are checked before anything is attached, so a null answer leaves the
// parent as it was.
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
    // Width and height are scaled separately: a 20 by 10 picture in a 120 by 30 parent gets 6 and
    // 3. The resting picture alone sets the scale, and one with a zero side is left unscaled to
    // avoid dividing by zero.
    if (own.width > 0 && own.height > 0) item->setScale(want.width / own.width, want.height / own.height);
    e2d::Menu* menu = e2d::Menu::create(item);
    if (menu) parent->addChild(menu);
    return menu;
}

void ReaderElements::addRowName(e2d::Node* parent, const std::string& text) {
    float labelSize = 0, bodySize = 0;
    e2d::Color3B white;
    std::string font = BookProtocol::TypeFace_ReadPop_model(labelSize, bodySize, white);
    // A null parent is allowed and adds nothing, so callers can pass a layer they have not
    // checked.
    e2d::Label* name = parent ? BookProtocol::FileUtils_BookOfTTF(text, font, labelSize, white) : nullptr;
    if (!name) return;
    name->setAnchorPoint(e2d::Vec2(0, 0.5f));
    // The position is a fraction of the parent, so the name stays at the left edge and mid-height
    // whatever the parent's size.
    name->setNormalizedPosition(e2d::Vec2(0, 0.5f));
    parent->addChild(name);
}

void ReaderElements::addTextPill(e2d::Node* parent, const std::string& text, bool on, e2d::MenuItem::Callback action) {
    if (!parent) return;
    float labelSize = 0, bodySize = 0;
    e2d::Color3B white;
    std::string font = BookProtocol::TypeFace_ReadPop_model(labelSize, bodySize, white);
    e2d::Color3B tint = on ? BookProtocol::Book_Folivra_color_ef6b63() : BookProtocol::Book_Folivra_color_636363();
    // The resting frame is kPill in both states, and the tint tells them apart. Only a pill that
    // is off changes to the filled frame while pressed.
    ButtonLook look{ReadingFrames::kPill, on ? ReadingFrames::kPill : ReadingFrames::kPillFilled, tint, tint, false};
    addFillingButton(parent, look, std::move(action));
    e2d::Color3B textColour = on ? BookProtocol::Book_Folivra_color_ef6b63() : white;
    // The text is a child of the parent and not of the button, so the button's stretching does not
    // distort it. If no label can be made, the pill still works without text.
    if (e2d::Label* label = BookProtocol::FileUtils_BookOfTTF(text, font, labelSize, textColour)) {
        label->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
        UiElements::centre(label);
        parent->addChild(label);
    }
}
