// A button of two pictures: the normal one, and the selected one shown while pressed (and an
// optional disabled one). The item's size is the normal picture's as drawn (content size x
// scale); the pictures become its children at its bottom-left corner. Anchor point (0.5, 0.5).
#pragma once
#include "engine2d/MenuItem.h"

namespace e2d {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_img_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void updateImages();
    Node* normal_ = nullptr;   // children, owned by the tree
    Node* selected_img_ = nullptr;
    Node* disabled_ = nullptr;
};

}   // namespace e2d
