// ChoiceNode: the drawing both FlipNode and FormatPop share: a transparent layer of the
// choice's size; the selected choice as an accent "read_008.png" with its icon in the accent
// colour, any other as a button of "read_008.png"/"read_009.png" in 636363 with its icon.
#pragma once
#include <string>

#include "engine2d/MenuItem.h"

namespace e2d {
class Node;
}

class ChoiceNode {
public:
    static void draw(e2d::Node* owner, float width, float height, const std::string& icon, bool selected,
                     e2d::MenuItem::Callback action);
};
