// Drawing of a flip-mode or format choice.
#include "reader/ChoiceNode.h"

#include "engine/BookProtocol.h"
#include "reader/ReaderElements.h"
#include "ui/Frames.h"
#include "ui/UiElements.h"

// Sizes the owner to the choice and gives it one layer holding a frame with the icon above it. The
// selected choice is built from plain sprites and never uses the action, so tapping it does
// nothing; any other choice hands the action to a button.
void ChoiceNode::draw(e2d::Node* owner, float width, float height, const std::string& icon, bool selected,
                      e2d::MenuItem::Callback action) {
    e2d::LayerColor* layer = UiElements::layer(width, height, 0, 0);
    if (!layer || !owner) return;
    owner->setContentSize(e2d::Size(width, height));
    if (selected) {
        UiElements::addFillingSprite(layer, ReadingFrames::kPill, BookProtocol::Book_Folivra_color_ef6b63());
        if (e2d::Sprite* picture = UiElements::addCentredSprite(layer, icon))
            picture->setColor(BookProtocol::Book_Folivra_color_ef6b63());
    } else {
        ButtonLook look{ReadingFrames::kPill, ReadingFrames::kPillFilled, BookProtocol::Book_Folivra_color_636363(),
                        BookProtocol::Book_Folivra_color_636363(), false};
        ReaderElements::addFillingButton(layer, look, std::move(action));
        // Added after the button, so the icon is drawn on top of it.
        UiElements::addCentredSprite(layer, icon);
    }
    owner->addChild(layer);
}
