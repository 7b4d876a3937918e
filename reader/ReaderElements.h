// ReaderElements: the buttons of the reading menu and its panels, which differ from the
// shared one-frame button: two frames (normal, pressed), each optionally tinted or made
// transparent, the item scaled to fill its layer.
#pragma once
#include <optional>
#include <string>

#include "engine2d/Menu.h"
#include "engine2d/MenuItem.h"
#include "engine2d/Types.h"

struct ButtonLook {
    std::string normal, selected;   // frame names
    std::optional<e2d::Color3B> normalTint, selectedTint;
    bool normalHidden = false;   // normal picture at opacity 0
};

class ReaderElements {
public:
    // Adds a button of `look` to `parent`, filling it (the menu centres itself there).
    // nullptr when a picture cannot be made.
    static e2d::Menu* addFillingButton(e2d::Node* parent, const ButtonLook& look, e2d::MenuItem::Callback action);

    // A text pill filling `parent`, the look of the panels' switches: when `on`, an outline and
    // its text in the accent colour; otherwise a filled 636363 pill with white text.
    // A row's name, white at the panels' label size, at the left of `parent`, centred in height.
    static void addRowName(e2d::Node* parent, const std::string& text);

    static void addTextPill(e2d::Node* parent, const std::string& text, bool on, e2d::MenuItem::Callback action);
};
