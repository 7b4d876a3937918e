// BookPopular: the store's popular list (cache key "popular", list kind 3, title "store_002.png"), with
// the navigation bar at the bottom. Fresh from the navigation bar it runs the daily refresh;
// returning from a book's detail it draws the cached list at the touched row.
#pragma once
#include <string>

#include "engine2d/Scene.h"
#include "engine2d/Variant.h"
#include "store/StoreListScreen.h"

class BookPopular : public StoreListScreen {
public:
    BookPopular() = default;

    static e2d::Scene* create_bookPopular_scene();              // fresh
    static e2d::Scene* create_bookPopular_scene(int position);  // returning to a row
    static BookPopular* init_bookPopular_scene(int position, bool returning);
    static BookPopular* create_bookPopular_static();

    bool init_bookPopular(int position, bool returning);
    void draw_bookpopular_Network();
    void draw_bookpopular_http(const std::string& fenlei, const std::string& keyword, int count);
    void onHttpRequestCompletedOfHttp(e2d::HttpClient* client, e2d::HttpResponse* response);
    void draw_bookpopular_vector();
    void draw_bookpopular_Wifi();
    void draw_bookpopular_toast(const std::string& message);
    void jumpToBookDetail(const e2d::VariantMap& row, int position, int kind);
    void jumpToBookSelf();

    void onEnterTransitionDidFinish() override;

protected:
    void firstRequest() override;
};
