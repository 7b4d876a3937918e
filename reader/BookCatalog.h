// BookCatalog: the table of contents of the book being read. The head bar shows the book's
// name in the characters chosen for the page (an invisible button back to the reader); the content area holds a
// CatalogPop with the current chapter in the accent colour at the top. Return button, name and Back all return to the
// reader at the saved position.
#pragma once
#include <string>

#include "engine2d/EventKeyboard.h"
#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Scene.h"
#include "ui/ScreenMetrics.h"

namespace e2d {
class SpriteFrameCache;
class Ref;
class Event;
}   // namespace e2d

class BookCatalog : public e2d::Layer {
public:
    BookCatalog() = default;
    ~BookCatalog() override;
    static e2d::Scene* create_bookcatalog_scene(const std::string& bookID, int section);
    static BookCatalog* init_bookCatalog_scene(const std::string& bookID, int section);
    static BookCatalog* create_bookcatalog_static();
    bool init_bookCatalog(const std::string& bookID, int section);

    void jumpToBookChapter();
    void jumpToBookChapter(e2d::Ref* sender) {
        (void)sender;
        jumpToBookChapter();
    }
    void draw_bookcatalog_table();

    void onEnterTransitionDidFinish() override;

private:
    void draw_bookcatalog_scene();
    void draw_bookcatalog_interval();
    void draw_bookcatalog_statusBar();
    void draw_bookcatalog_head();
    void draw_bookcatalog_return();
    void draw_bookcatalog_bookName();
    void draw_bookcatalog_catalog();
    void draw_bookcatalog_Wifi();
    void bookCatalog_onKey_event();
    void draw_bookcatalog_event();

    e2d::SpriteFrameCache* cache_ = nullptr;
    std::string bookID_;
    int section_ = 1;
    ScreenMetrics m_;
    float nameWidth_ = 0;
    e2d::LayerColor* head_ = nullptr;      // owned by the tree
    e2d::LayerColor* content_ = nullptr;   // owned by the tree
};
