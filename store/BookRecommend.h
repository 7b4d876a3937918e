// BookRecommend: the store's recommended list (cache key "recommend", list kind 1, title "store_001.png"), with
// the navigation bar at the bottom. Fresh from the navigation bar it runs the daily refresh;
// returning from a book's detail it draws the cached list at the touched row.
#pragma once
#include <string>

#include "engine2d/Scene.h"
#include "engine2d/Variant.h"
#include "store/StoreListScreen.h"

class BookRecommend : public StoreListScreen {
public:
    BookRecommend() = default;

    static e2d::Scene* create_bookRecommend_scene();              // fresh
    static e2d::Scene* create_bookRecommend_scene(int position);  // returning to a row
    static BookRecommend* init_bookRecommend_scene(int position, bool returning);
    static BookRecommend* create_bookRecommend_static();

    bool init_bookRecommend(int position, bool returning);
    void draw_bookrecommend_Network();
    void draw_bookrecommend_http(const std::string& fenlei, const std::string& keyword, int count);
    void onHttpRequestCompletedOfHttp(e2d::HttpClient* client, e2d::HttpResponse* response);
    void draw_bookrecommend_vector();
    void draw_bookrecommend_Wifi();
    void draw_bookrecommend_toast(const std::string& message);
    void jumpToBookDetail(const e2d::VariantMap& row, int position, int kind);
    void jumpToBookSelf();

    void onEnterTransitionDidFinish() override;

protected:
    void firstRequest() override;
};
