// BookType: the typeface screen. Lists the typefaces of the typeface table (TypeFacePop in the
// content area, redrawn every 3 s so download states appear by themselves), starts downloads
// and chooses the typeface used for reading. Opened from the reading settings; the return
// button, the title and the Back key go back to the reading screen.
//
// Construction order: background, brightness overlay "BookType@AdjustPop" (z 999), metrics,
// status strip, head bar, return button, title button "type_001.png", content area
// (visW x head y at (0, 0)), placeholder. The table and the listeners come once the entry
// transition has finished.
#pragma once
#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Scene.h"
#include "engine2d/SpriteFrameCache.h"
#include "ui/ScreenMetrics.h"

class BookType : public e2d::Layer {
public:
    BookType() = default;
    ~BookType() override;

    static e2d::Scene* create_bookType_scene();   // the screen in a fresh scene
    static BookType* init_bookType_scene();       // object factory; nullptr on failure
    static BookType* create_bookType_static();    // the latest initialised instance
    bool init_bookType();

    void draw_booktype_scene();      // background
    void draw_booktype_adjust();     // brightness overlay, "BookType@AdjustPop" at z 999
    void draw_booktype_interval();   // standard metrics
    void draw_booktype_statusBar();
    void draw_booktype_head();
    void draw_booktype_return();     // "default_008.png" -> jumpToBookChapter
    void draw_booktype_typeName();   // title button "type_001.png" -> jumpToBookChapter
    void draw_booktype_tiled();      // content area
    void draw_booktype_Wifi();       // placeholder in the content area
    // Empties the content area and adds a new TypeFacePop of the content height (flag unused).
    void draw_booktype_vector(bool flag);

    void bookType_onKey_event();   // keyboard listener: Back -> jumpToBookChapter
    void draw_booktype_event();    // swallowing touch listener

    // Goes back to the book being read, sliding in from the left.
    void jumpToBookChapter();

    void onEnterTransitionDidFinish() override;

    const ScreenMetrics& metrics() const { return m_; }

private:
    e2d::SpriteFrameCache* cache_ = nullptr;
    ScreenMetrics m_;
    e2d::LayerColor* head_ = nullptr;      // owned by the tree
    e2d::LayerColor* content_ = nullptr;   // owned by the tree
};
