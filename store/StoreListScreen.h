// StoreListScreen: what the four store list screens share. A list screen shows one cached
// list (cache table "susstore_" + its category key) in a SearchPop inside its content area;
// on entry it either draws the list from the cache or resets the list and sends its first
// request, and the answer fills the cache table and draws the list again. An answer that
// arrives once the screen is leaving or gone is dropped. The screens
// (BookRecommend, BookPopular, BookClassified, BookSearch) give the key, the list kind, the
// title, the bottom bar and their own operations; this class keeps the recipe in one place.
#pragma once
#include <string>

#include "engine2d/HttpClient.h"
#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "ui/ScreenMetrics.h"
#include "ui/ScreenToast.h"

namespace e2d {
class SpriteFrameCache;
}

class StoreListScreen : public e2d::Layer {
public:
    // ---- The family's steps, called by the screens' named operations ------------------------
    // Initialisation: day stamp, "bookcover/" directory, the cache table of the key.
    void initListState(const std::string& key, int kind, int position, bool returning);
    // Daily refresh: draws from the cache, or resets the list and sends the first request
    // through firstRequest(). Answers true when a request went out.
    bool drawNetwork();
    void handleListAnswer(e2d::HttpResponse* response);
    void drawVector();  // a new SearchPop replaces the content area's children
    void drawWifi();    // placeholder picture
    void drawToast(const std::string& message) { toast_.request(message); }

    const std::string& day() const { return day_; }
    const std::string& key() const { return key_; }
    int position() const { return position_; }
    bool returning() const { return returning_; }
    e2d::LayerColor* content() const { return content_; }
    const ScreenMetrics& metrics() const { return m_; }

protected:
    // The screen's first request (body, tag, time-out, dispatch).
    virtual void firstRequest() = 0;
    // The SearchPop's list key: the category key (the search screen: the stored keyword).
    virtual std::string popListKey() const { return key_; }
    // Called before a list answer is counted (the search screen resets its list there).
    virtual void beforeAnswerCounted() {}

    e2d::SpriteFrameCache* cache_ = nullptr;
    ScreenMetrics m_;
    e2d::LayerColor* head_ = nullptr;     // owned by the tree
    e2d::LayerColor* content_ = nullptr;  // owned by the tree
    std::string day_, key_;
    int kind_ = 1, position_ = 0;
    bool returning_ = false;
    ScreenToast toast_{this};
};
