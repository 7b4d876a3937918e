// The shared layout of the confirmation dialogs.
#include "ui/ConfirmDialog.h"

#include "engine/BookProtocol.h"
#include "engine2d/Director.h"
#include "engine2d/Menu.h"
#include "engine2d/MenuItemSprite.h"
#include "platform/AppProtocol.h"
#include "ui/Frames.h"
#include "ui/UiElements.h"

namespace {

// Stacks a confirmation dialog from the bottom of the screen upwards. compute measures the frames
// once, and the non-static pieces place themselves from those stored numbers, so it has to run
// before them. Apart from the dim layer, each piece gets its own layer from addLayer and then puts
// a sprite or a menu in it. The caller picks the pieces and their order; where two overlap, the
// one added later is drawn on top.
e2d::LayerColor* addLayer(e2d::Node* parent, float w, float h, float x, float y) {
    e2d::LayerColor* layer = UiElements::layer(w, h, x, y);
    if (layer && parent) parent->addChild(layer);
    return layer;
}

// A sprite of `frame` scaled to `size` and tinted.
e2d::Sprite* tintedBlock(const std::string& frame, const e2d::Size& size, const e2d::Color3B& tint) {
    e2d::Sprite* sprite = UiElements::sprite(frame);
    // Passes a missing sprite on as null, which addButtonAt checks before it builds the menu item.
    if (!sprite) return nullptr;
    UiElements::fill(sprite, size);
    sprite->setColor(tint);
    return sprite;
}

}   // namespace

ConfirmDialog ConfirmDialog::compute(e2d::SpriteFrameCache* cache) {
    // Heights are read as frame widths too, so changing the width of a length frame moves the rows
    // vertically.
    auto width = [cache](const char* frame) { return AppProtocol::SpriteFrame_getContentSize_Width(cache, frame); };
    ConfirmDialog d;
    e2d::Size visible = e2d::Director::getInstance()->getVisibleSize();
    d.visW = visible.width;
    d.visH = visible.height;
    d.s = width(DefaultFrames::kSeparator);
    d.headHeight = width(DialogFrames::kHeadHeight);
    d.titleWidth = width(DialogFrames::kTitleWidth);
    d.buttonHeight = width(DialogFrames::kButtonHeight);
    d.bodyHeight = 1.2f * d.buttonHeight;
    // With a button height of 100, a head of 80 and s = 2, the body is 120 and the dialog 100 +
    // 120 + 80 + 4 = 304.
    d.dialogHeight = d.bodyHeight + d.buttonHeight + d.headHeight + 2 * d.s;
    // The separator's s is taken off before halving, so the three pieces fill the row: with visW
    // 640 and s 2, confirm covers 0 to 319, the separator 319 to 321 and cancel 321 to 640.
    d.buttonWidth = (d.visW - d.s) * 0.5f;
    return d;
}

void ConfirmDialog::addDim(e2d::Node* pop) {
    if (e2d::LayerColor* dim = UiElements::dimLayer(); dim && pop) pop->addChild(dim);
}

void ConfirmDialog::addHead(e2d::Node* pop, const std::string& title) const {
    // The extra s leaves room for the upper line, which sits directly on top of the body.
    addHeadAt(pop, title, buttonHeight + bodyHeight + s);
}

void ConfirmDialog::addHeadAt(e2d::Node* pop, const std::string& title, float y) const {
    e2d::LayerColor* head = addLayer(pop, visW, headHeight, 0, y);
    UiElements::addFillingSprite(head, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_f4f2ee());
    // The title is centred in this area at the left end of the head, not across the whole width,
    // so titleWidth decides how far in it stands.
    e2d::LayerColor* area = addLayer(head, titleWidth, headHeight, 0, 0);
    if (e2d::Sprite* picture = UiElements::addCentredSprite(area, title))
        picture->setColor(BookProtocol::Book_Folivra_color_ef6b63());
}

void ConfirmDialog::addBody(e2d::Node* pop, const std::string& message) const {
    e2d::LayerColor* body = addLayer(pop, visW, bodyHeight, 0, buttonHeight);
    UiElements::addFillingSprite(body, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_f4f2ee());
    if (e2d::Sprite* picture = UiElements::addCentredSprite(body, message))
        picture->setColor(BookProtocol::Book_Folivra_color_ef6b63());
}

// This line covers the lowest s of the body, which starts at the same height, so it has to be
// added after the body to be seen.
void ConfirmDialog::addLowerLine(e2d::Node* pop) const { addLineAt(pop, buttonHeight); }

void ConfirmDialog::addUpperLine(e2d::Node* pop) const { addLineAt(pop, buttonHeight + bodyHeight); }

void ConfirmDialog::addLineAt(e2d::Node* pop, float y) const {
    e2d::LayerColor* line = addLayer(pop, visW, s, 0, y);
    UiElements::addFillingSprite(line, DefaultFrames::kLine, BookProtocol::Book_Folivra_color_cfcfcf());
}

void ConfirmDialog::addConfirm(e2d::Node* pop, const std::string& picture, e2d::MenuItem::Callback action) const {
    addButtonAt(pop, buttonWidth, buttonHeight, 0, 0, picture, BookProtocol::Book_Folivra_color_595959(),
                std::move(action));
}

void ConfirmDialog::addSeparator(e2d::Node* pop) const {
    // Starts where the confirm button ends; addCancel skips the same s.
    e2d::LayerColor* line = addLayer(pop, s, buttonHeight, buttonWidth, 0);
    UiElements::addFillingSprite(line, DefaultFrames::kVerticalLine, BookProtocol::Book_Folivra_color_cfcfcf());
}

void ConfirmDialog::addCancel(e2d::Node* pop, const std::string& picture, e2d::MenuItem::Callback action) const {
    addButtonAt(pop, buttonWidth, buttonHeight, buttonWidth + s, 0, picture, BookProtocol::Book_Folivra_color_ef6b63(),
                std::move(action));
}

// A block button filling the layer (pressed picture e1e1e0) with the text picture centred
// above it.
void ConfirmDialog::addButtonAt(e2d::Node* pop, float w, float h, float x, float y, const std::string& picture,
                                const e2d::Color3B& tint, e2d::MenuItem::Callback action) {
    e2d::LayerColor* layer = addLayer(pop, w, h, x, y);
    // Without a layer there is nothing to hold the button, and the action is dropped with it.
    if (!layer) return;
    e2d::Size size(w, h);
    e2d::Sprite* normal = tintedBlock(DefaultFrames::kWhite, size, BookProtocol::Book_Folivra_color_f4f2ee());
    e2d::Sprite* pressed = tintedBlock(DefaultFrames::kWhite, size, BookProtocol::Book_Folivra_color_e1e1e0());
    // Both states are needed for a button; if either is missing, the text below is still drawn but
    // nothing reacts to a touch.
    if (normal && pressed) {
        if (e2d::MenuItemSprite* item = e2d::MenuItemSprite::create(normal, pressed, std::move(action)))
            if (e2d::Menu* menu = e2d::Menu::create(item, nullptr)) layer->addChild(menu);
    }
    // Added after the menu so that the text lies over the block in both its normal and pressed
    // state.
    if (e2d::Sprite* text = UiElements::addCentredSprite(layer, picture)) text->setColor(tint);
}

void ConfirmDialog::addTouchArea(e2d::Node* pop, float h, float y, e2d::MenuItem::Callback action) const {
    e2d::LayerColor* layer = addLayer(pop, visW, h, 0, y);
    e2d::Sprite* picture = layer ? UiElements::sprite(DefaultFrames::kWhite) : nullptr;
    if (!picture) return;
    // The picture is stretched over the whole layer because the menu item takes its touchable size
    // from it.
    UiElements::fill(picture, layer->getContentSize());
    // Opacity hides the picture but keeps its size, so the area still takes touches; hiding it by
    // leaving it out would leave no button.
    picture->setOpacity(0);
    e2d::MenuItemSprite* item = e2d::MenuItemSprite::create(picture, nullptr, std::move(action));
    if (e2d::Menu* menu = item ? e2d::Menu::create(item, nullptr) : nullptr) layer->addChild(menu);
}
