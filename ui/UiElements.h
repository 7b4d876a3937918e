// UiElements: the small building blocks every screen and pop-up is made of.
//
//   element layer   a transparent colour layer (RGBA 0,0,0,0) of the element's size,
//                   anchored at its bottom-left corner; what shows is its child
//   sprite          from a named frame, switched to linear filtering at once
//   centred child   placed at normalised position (0.5, 0.5) of its parent
//   filling sprite  centred and scaled by (layer size / sprite size)
//   button          a menu of one item made of two sprites of the same frame, the pressed
//                   one optionally tinted; the menu centres itself in its layer
//   dim layer       the visible size in RGBA 0,0,0,150, the first child of a modal dialog
//
// A frame missing from the loaded sheets gives an empty sprite (the engine warns once);
// nothing here fails harder than that.
#pragma once
#include <optional>
#include <string>

#include "engine2d/LayerColor.h"
#include "engine2d/Menu.h"
#include "engine2d/MenuItem.h"
#include "engine2d/Sprite.h"

class UiElements {
public:
    static e2d::Sprite* sprite(const std::string& frame);                         // linear filtering
    static e2d::LayerColor* layer(float width, float height, float x, float y);   // transparent
    static e2d::LayerColor* layer(const e2d::Color4B& color, float width, float height, float x, float y);
    static e2d::LayerColor* dimLayer();   // visible size, alpha 150

    static void centre(e2d::Node* child);                        // normalised position (0.5, 0.5)
    static void fill(e2d::Node* child, const e2d::Size& size);   // scale to `size` (no-op when empty)

    // Adds a centred sprite of the frame at its natural size.
    static e2d::Sprite* addCentredSprite(e2d::Node* parent, const std::string& frame);
    // Adds a centred sprite scaled to fill the parent; optionally tinted.
    static e2d::Sprite* addFillingSprite(e2d::Node* parent, const std::string& frame,
                                         std::optional<e2d::Color3B> tint = std::nullopt);

    // A button of `frame`; the pressed picture is tinted when `pressedTint` is given.
    static e2d::Menu* button(const std::string& frame, e2d::MenuItem::Callback action,
                             std::optional<e2d::Color3B> pressedTint = std::nullopt);
    // The button above, added to `parent` (it centres itself there).
    static e2d::Menu* addButton(e2d::Node* parent, const std::string& frame, e2d::MenuItem::Callback action,
                                std::optional<e2d::Color3B> pressedTint = std::nullopt);
};
