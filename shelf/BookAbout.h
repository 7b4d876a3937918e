// BookAbout: the about screen, two pictures under the standard head bar. The return button,
// the title and the Back key all lead back to the bookshelf (slide in from the left).
#pragma once
#include "engine2d/EventKeyboard.h"
#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Scene.h"
#include "ui/ScreenMetrics.h"

namespace e2d {
class Ref;
class SpriteFrameCache;
}   // namespace e2d
class ScreenFactory;

class BookAbout : public e2d::Layer {
public:
    static e2d::Scene* create_bookAbout_scene();
    static BookAbout* init_bookAbout_scene();      // nullptr on failure
    static BookAbout* create_bookAbout_static();   // the latest initialised about screen
    bool init_bookAbout();

    void draw_bookabout_scene();      // background
    void draw_bookabout_interval();   // metrics
    void draw_bookabout_statusBar();
    void draw_bookabout_head();
    void draw_bookabout_return();   // "default_008.png" -> jumpToBookSelf
    void draw_bookabout_name();     // "about_006.png" -> jumpToBookSelf
    void draw_bookabout_icon();     // "about_004.png"
    void draw_bookabout_down();     // "about_005.png", tinted 595959
    void bookAbout_onKey_event();
    void draw_bookabout_event();
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(e2d::EventKeyboard::KeyCode code, e2d::Event* event);

    void jumpToBookSelf();
    void jumpToBookSelf(e2d::Ref* sender);

    // Icon and lower picture layers, as laid out (for checks of the layout).
    float iconY() const { return iconY_; }
    float iconHeight() const { return iconHeight_; }
    float headY() const { return m_.headY; }

protected:
    BookAbout() = default;
    ~BookAbout() override;
    friend class ScreenFactory;

private:
    e2d::SpriteFrameCache* cache_ = nullptr;
    e2d::LayerColor* head_ = nullptr;   // owned by the tree
    ScreenMetrics m_;
    float iconWidth_ = 0, iconHeight_ = 0, iconX_ = 0, iconY_ = 0;
    float lowerWidth_ = 0, lowerHeight_ = 0, lowerX_ = 0, lowerY_ = 0;
};
