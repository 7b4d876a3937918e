// Element helpers: layers, sprites, buttons.
#include "ui/UiElements.h"

#include "engine2d/Director.h"
#include "engine2d/MenuItemSprite.h"
#include "engine2d/Texture.h"

// Makes the layers, sprites and buttons that screens are composed of. The add helpers build on the
// plain ones: addFillingSprite goes through addCentredSprite to sprite, and addButton through
// button. A null parent leaves the new element unattached but still returned, so the caller must
// check for null and attach it.
e2d::Sprite* UiElements::sprite(const std::string& frame) {
    e2d::Sprite* sprite = e2d::Sprite::createWithSpriteFrameName(frame);
    if (sprite) sprite->getTexture()->setAntiAliasTexParameters();
    return sprite;
}

e2d::LayerColor* UiElements::layer(float width, float height, float x, float y) {
    return layer(e2d::Color4B(0, 0, 0, 0), width, height, x, y);
}

e2d::LayerColor* UiElements::layer(const e2d::Color4B& color, float width, float height, float x, float y) {
    e2d::LayerColor* layer = e2d::LayerColor::create(color, width, height);
    if (!layer) return nullptr;
    layer->setAnchorPoint(e2d::Vec2(0, 0));
    layer->setPosition(x, y);
    return layer;
}

e2d::LayerColor* UiElements::dimLayer() {
    e2d::Size visible = e2d::Director::getInstance()->getVisibleSize();
    return layer(e2d::Color4B(0, 0, 0, 150), visible.width, visible.height, 0, 0);
}

void UiElements::centre(e2d::Node* child) {
    // A normalised position follows the parent's size, so the child stays centred if the parent is
    // resized.
    if (child) child->setNormalizedPosition(e2d::Vec2(0.5f, 0.5f));
}

void UiElements::fill(e2d::Node* child, const e2d::Size& size) {
    if (!child) return;
    const e2d::Size& own = child->getContentSize();
    if (own.width <= 0 || own.height <= 0) return;   // a missing frame: nothing to scale
    // Each axis scales on its own, so proportions are not kept: a 50 x 50 sprite in a 200 x 100
    // layer gets scales 4 and 2.
    child->setScale(size.width / own.width, size.height / own.height);
}

e2d::Sprite* UiElements::addCentredSprite(e2d::Node* parent, const std::string& frame) {
    e2d::Sprite* picture = sprite(frame);
    if (!picture || !parent) return picture;
    centre(picture);
    parent->addChild(picture);
    return picture;
}

e2d::Sprite* UiElements::addFillingSprite(e2d::Node* parent, const std::string& frame,
                                          std::optional<e2d::Color3B> tint) {
    e2d::Sprite* picture = addCentredSprite(parent, frame);
    // Checked again because addCentredSprite also returns a sprite when there is no parent, and
    // the parent's size is read next.
    if (!picture || !parent) return picture;
    fill(picture, parent->getContentSize());
    if (tint) picture->setColor(*tint);
    return picture;
}

e2d::Menu* UiElements::button(const std::string& frame, e2d::MenuItem::Callback action,
                              std::optional<e2d::Color3B> pressedTint) {
    e2d::Sprite* normal = sprite(frame);
    // A second sprite of the same frame, so that the pressed tint leaves the normal picture
    // unchanged.
    e2d::Sprite* pressed = sprite(frame);
    if (!normal || !pressed) return nullptr;
    if (pressedTint) pressed->setColor(*pressedTint);
    e2d::MenuItemSprite* item = e2d::MenuItemSprite::create(normal, pressed, std::move(action));
    return item ? e2d::Menu::create(item) : nullptr;
}

e2d::Menu* UiElements::addButton(e2d::Node* parent, const std::string& frame, e2d::MenuItem::Callback action,
                                 std::optional<e2d::Color3B> pressedTint) {
    e2d::Menu* menu = button(frame, std::move(action), pressedTint);
    // A null menu means a sprite or the item could not be made; nothing is added then.
    if (menu && parent) parent->addChild(menu);
    return menu;
}
