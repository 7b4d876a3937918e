// BookClassified: the book list of one store category (cache key = the categoryID, list kind
// 2). Its title is the category's own picture, drawn as a button that goes back to the
// category screen at the category position; it has a return button and no bottom bar.
#pragma once
#include <string>

#include "engine2d/Scene.h"
#include "engine2d/Variant.h"
#include "store/StoreListScreen.h"

class BookClassified : public StoreListScreen {
public:
    BookClassified() = default;

    static e2d::Scene* create_bookClassified_scene(const std::string& categoryID, int categoryPosition);
    static e2d::Scene* create_bookClassified_scene(const std::string& categoryID, int categoryPosition, int position);
    static BookClassified* init_bookClassified_scene(const std::string& categoryID, int categoryPosition, int position,
                                                     bool returning);
    static BookClassified* create_bookClassified_static();

    bool init_bookClassified(const std::string& categoryID, int categoryPosition, int position, bool returning);
    void draw_bookclassified_Network();
    void draw_bookclassified_http(const std::string& fenlei, const std::string& keyword, int count);
    void onHttpRequestCompletedOfHttp(e2d::HttpClient* client, e2d::HttpResponse* response);
    void draw_bookclassified_vector();
    void draw_bookclassified_Wifi();
    void draw_bookclassified_toast(const std::string& message);
    void jumpToBookDetail(const e2d::VariantMap& row, int position, int kind);
    void jumpToBookCategory();

    void onEnterTransitionDidFinish() override;

    const std::string& categoryID() const { return key_; }
    int categoryPosition() const { return categoryPosition_; }

protected:
    void firstRequest() override;

private:
    int categoryPosition_ = 0;
};
