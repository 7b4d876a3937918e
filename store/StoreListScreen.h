// StoreListScreen: the one screen of the store's four book lists (BookRecommend, BookPopular,
// BookClassified, BookSearch). A list screen shows one cached list (cache table "susstore_" +
// its category key) in a SearchPop inside its content area. The screens differ in data, given
// by their list kind (key, title, the navigation bar's tab, the first request), and the
// search screen in one behaviour: its list comes from the keyword typed into its search bar.
//
//   construction   background, metrics, status strip, head bar, title (drawHead), bottom bar
//                  (the navigation bar, none for a category list), content area, placeholder
//   entry          returning: the list from the cache; fresh: the daily refresh, which draws
//                  from the cache or resets the list and sends the first request; then the
//                  key (Back: the back operation) and touch listeners
//   answer         fills the cache table and draws the list again; one that arrives once the
//                  screen is leaving or gone is dropped; a failure toasts and empties the list
#pragma once
#include <string>

#include "engine2d/HttpClient.h"
#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Variant.h"
#include "store/StoreListKind.h"
#include "ui/ScreenMetrics.h"
#include "ui/ScreenToast.h"

namespace e2d {
class SpriteFrameCache;
}

class StoreListScreen : public e2d::Layer {
public:
    // ---- The family's steps -------------------------------------------------------------------
    // Daily refresh: draws from the cache, or resets the list and sends the first request.
    // Answers true when a request went out.
    bool drawNetwork();
    // The screen's first request: fenlei (also the tag), the keyword (the search screen's
    // only), countOfEachPage.
    void drawHttp(const std::string& fenlei, const std::string& keyword, int count);
    void onHttpRequestCompletedOfHttp(e2d::HttpClient* client, e2d::HttpResponse* response);
    void drawVector();   // a new SearchPop replaces the content area's children
    void drawWifi();     // placeholder picture
    void drawToast(const std::string& message) { toast_.request(message); }
    // Opens the detail of a row of the list, which returns to this list at `position`.
    void jumpToBookDetail(const e2d::VariantMap& row, int position);
    // The back operation (Back key): the bookshelf (a category list: its category screen).
    virtual void jumpBack();

    void onEnterTransitionDidFinish() override;

    StoreListKind kind() const { return kind_; }
    const std::string& day() const { return day_; }
    const std::string& key() const { return key_; }
    int position() const { return position_; }
    bool returning() const { return returning_; }
    e2d::LayerColor* content() const { return content_; }
    const ScreenMetrics& metrics() const { return m_; }

protected:
    // The construction for a list of `kind` and cache key `key`: the day stamp, the "bookcover/"
    // directory, the cache table of the key, then the screen's elements. False when the layer
    // cannot initialise.
    bool initList(StoreListKind kind, const std::string& key, int position, bool returning);
    // The title in the head bar: the kind's title frame.
    virtual void drawHead();
    // What the entry does before the listeners: the cached list or the daily refresh.
    virtual void onEntry();
    // The SearchPop's list key: the category key (the search screen: the stored keyword).
    virtual std::string popListKey() const { return key_; }
    // Called before a list answer is counted (the search screen stores its keyword there).
    virtual void beforeAnswerCounted() {}
    // The category of a category list and its place on the category screen ("" and 0 else).
    virtual std::string categoryID() const { return ""; }
    virtual int categoryPosition() const { return 0; }

    e2d::SpriteFrameCache* cache_ = nullptr;
    ScreenMetrics m_;
    e2d::LayerColor* head_ = nullptr;      // owned by the tree
    e2d::LayerColor* content_ = nullptr;   // owned by the tree
    std::string day_, key_;
    StoreListKind kind_ = StoreListKind::Recommend;
    int position_ = 0;
    bool returning_ = false;
    ScreenToast toast_{this};
};
