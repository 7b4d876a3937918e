// ConfirmDialog: the layout of the confirmation dialogs (ConfirmPop): a dim layer over the
// screen and, at the bottom, the buttons (confirm left, cancel right, a vertical separator
// between), a body with the message above them, a head with the title on top, and a line
// above and below the body. Every size comes from frame
// widths:
//   s  "default_017.png"   head "quit_interval_004.png"   title area "quit_interval_001.png"
//   button height "quit_interval_003.png"   body 1.2 x button height
//   dialog height = body + button + head + 2 s, button width (visW - s) / 2
#pragma once
#include <string>

#include "engine2d/MenuItem.h"
#include "engine2d/Types.h"

namespace e2d {
class Node;
class SpriteFrameCache;
}   // namespace e2d

struct ConfirmDialog {
    float visW = 0, visH = 0;
    float s = 0, headHeight = 0, titleWidth = 0, buttonHeight = 0, bodyHeight = 0;
    float dialogHeight = 0, buttonWidth = 0;

    static ConfirmDialog compute(e2d::SpriteFrameCache* cache);

    static void addDim(e2d::Node* pop);
    void addHead(e2d::Node* pop, const std::string& title) const;     // title tinted ef6b63
    void addBody(e2d::Node* pop, const std::string& message) const;   // message tinted ef6b63
    void addLowerLine(e2d::Node* pop) const;
    void addUpperLine(e2d::Node* pop) const;
    void addConfirm(e2d::Node* pop, const std::string& picture, e2d::MenuItem::Callback action) const;   // 595959
    void addSeparator(e2d::Node* pop) const;
    void addCancel(e2d::Node* pop, const std::string& picture, e2d::MenuItem::Callback action) const;   // ef6b63

    // The same pieces at other places, for panels of this look with other rows: the head with
    // its title at height y; a line visW x s at y; a button w x h at (x, y) with its picture
    // in `tint`; an invisible button over visW x h at (0, y).
    void addHeadAt(e2d::Node* pop, const std::string& title, float y) const;
    void addLineAt(e2d::Node* pop, float y) const;
    static void addButtonAt(e2d::Node* pop, float w, float h, float x, float y, const std::string& picture,
                            const e2d::Color3B& tint, e2d::MenuItem::Callback action);
    void addTouchArea(e2d::Node* pop, float h, float y, e2d::MenuItem::Callback action) const;
};
