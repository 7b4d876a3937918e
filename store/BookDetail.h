// BookDetail: the detail screen of one store book. It shows the cover, name, author, size and
// the scrolling brief, and one action button that follows the book's state on the shelf:
// download it (menu 001), wait for it (menu 002) or read it (menu 003). The download itself is
// done by a StoreLinkPop that belongs to no screen, so leaving the detail does not stop it.
// While it runs the 下载中 button shows how far it is (ProgressMark); the detail turns to 阅读
// the moment the download node says the book is installed, with a check every 3 s besides.
//
// Opened from a list (its StoreListKind, the origin) with the touched row and its index; the return button, the title
// and the Back key go back to that list at the same place (one row higher once a download was started).
#pragma once
#include <string>

#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Variant.h"
#include "store/StoreListKind.h"
#include "ui/ScreenMetrics.h"
#include "ui/ScreenToast.h"

namespace e2d {
class HttpClient;
class HttpResponse;
class Ref;
class Scene;
class SpriteFrameCache;
}   // namespace e2d

class BookDetail : public e2d::Layer {
public:
    BookDetail() = default;   // reachable by ScreenFactory
    ~BookDetail() override;

    // ---- Factories (list screens call these) -------------------------------------------
    // From the recommended, popular or search list.
    static e2d::Scene* create_bookDetail_scene(const e2d::VariantMap& row, int position, StoreListKind origin);
    // From a category list (the category arguments are ignored for another origin).
    static e2d::Scene* create_bookDetail_scene(const e2d::VariantMap& row, const std::string& categoryID,
                                               int categoryPosition, int position, StoreListKind origin);
    static BookDetail* init_bookDetail_scene(const e2d::VariantMap& row, const std::string& categoryID,
                                             int categoryPosition, int position, StoreListKind origin);
    static BookDetail* create_bookDetail_static();   // the latest initialised detail

    bool init_bookDetail(const e2d::VariantMap& row, const std::string& categoryID, int categoryPosition, int position,
                         StoreListKind origin);

    // ---- Draw steps ----------------------------------------------------------------------
    void draw_bookdetail_scene();      // background
    void draw_bookdetail_interval();   // metrics
    void draw_bookdetail_statusBar();
    void draw_bookdetail_head();
    void draw_bookdetail_return();
    void draw_bookdetail_name();         // the title button "store_015.png"
    void draw_bookdetail_event();        // swallowing touch listener (installed at construction)
    void draw_bookdetail_layer();        // content area
    void draw_bookdetail_Wifi();         // placeholder
    void draw_bookdetail_BookDetail();   // fills the screen once the entry transition ended
    void bookDetail_onKey_event();
    void onKeyReleased(int code);

    // ---- Action area states --------------------------------------------------------------
    void draw_bookdetail_menu_001();   // download button
    void draw_bookdetail_menu_002();   // downloading (no action)
    void draw_bookdetail_menu_003();   // read button

    // ---- Download --------------------------------------------------------------------------
    void jumpToDown(e2d::Ref* sender);
    void draw_bookdetail_http();   // the download-link request
    void onHttpRequestCompletedOfHttp(e2d::HttpClient* client, e2d::HttpResponse* response);
    void draw_bookdetail_down();   // shelf row, downloading state, StoreLinkPop, refresh
    void draw_bookdetail_refresh(float interval);

    // ---- Navigation and toasts ---------------------------------------------------------
    void jumpToRead(e2d::Ref* sender);
    void jumpToReturn(e2d::Ref* sender = nullptr);
    void draw_bookdetail_toast(const std::string& message);
    void draw_bookdetail_toast(float delay);

    void onEnterTransitionDidFinish() override;

    // Read-only state (tests and the list screens).
    int getReturnPosition() const { return position_; }
    StoreListKind getOrigin() const { return origin_; }
    const std::string& getSendKey() const { return sendKey_; }
    const std::string& getBookID() const { return bookID_; }

private:
    // Shows the state of the shelf book with this storename (downloading with the refresh, or
    // read); false when no shelf book has it.
    bool showShelfState();

    e2d::SpriteFrameCache* cache_ = nullptr;
    ScreenMetrics m_;
    float gap_ = 0, rowHeight_ = 0, lineHeight_ = 0, coverWidth_ = 0, coverHeight_ = 0;
    float textX_ = 0, textWidth_ = 0, nameHeight_ = 0, authorHeight_ = 0;

    e2d::VariantMap row_;
    std::string name_, author_, size_, profile_, storename_, storesprite_, booksprite_;
    std::string sendKey_, link_, bookID_;
    StoreListKind origin_ = StoreListKind::Recommend;
    int position_ = 0, categoryPosition_ = 0;
    bool linkPending_ = false;   // a download-link request is on its way
    std::string categoryID_;

    e2d::LayerColor* head_ = nullptr;      // owned by the tree
    e2d::LayerColor* content_ = nullptr;   // owned by the tree
    e2d::LayerColor* info_ = nullptr;      // the info body; owned by the tree
    e2d::LayerColor* action_ = nullptr;    // the action area; owned by the tree
    ScreenToast toast_{this, "BookDetail@toast"};
};
