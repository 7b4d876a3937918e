// BookCategory: the store's category screen. The categories are the shipped "classified"
// rows of "suscategory", listed by CategoryPop without any request; touching one opens its
// book list. The navigation bar at the bottom has the category tab selected.
#pragma once
#include <string>

#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Scene.h"
#include "ui/ScreenMetrics.h"

namespace e2d {
class SpriteFrameCache;
}

class BookCategory : public e2d::Layer {
public:
    BookCategory() = default;
    ~BookCategory() override;

    static e2d::Scene* create_bookCategory_scene();               // fresh: row 0 at the top
    static e2d::Scene* create_bookCategory_scene(int position);   // that row at the top again
    static BookCategory* init_bookCategory_scene(int position);
    static BookCategory* create_bookCategory_static();

    bool init_bookCategory(int position);
    void jumpToBookClassified(const std::string& categoryID, int position);
    void jumpToBookSelf();

    void onEnterTransitionDidFinish() override;

    e2d::LayerColor* content() const { return content_; }

private:
    e2d::SpriteFrameCache* cache_ = nullptr;
    ScreenMetrics m_;
    e2d::LayerColor* head_ = nullptr;      // owned by the tree
    e2d::LayerColor* content_ = nullptr;   // owned by the tree
    int position_ = 0;
};
