// The book list of one store category.
#include "store/BookClassified.h"

#include "storage/SQLCategory.h"
#include "store/BookCategory.h"
#include "store/BookDetail.h"
#include "store/StoreProtocol.h"
#include "ui/CurrentInstance.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"

e2d::Scene* BookClassified::create_bookClassified_scene(const std::string& categoryID, int categoryPosition) {
    return ScreenFactory::scene(init_bookClassified_scene(categoryID, categoryPosition, 0, false));
}

e2d::Scene* BookClassified::create_bookClassified_scene(const std::string& categoryID, int categoryPosition,
                                                        int position) {
    return ScreenFactory::scene(init_bookClassified_scene(categoryID, categoryPosition, position, true));
}

BookClassified* BookClassified::init_bookClassified_scene(const std::string& categoryID, int categoryPosition,
                                                          int position, bool returning) {
    return ScreenFactory::create<BookClassified>(
        [&](BookClassified* s) { return s->init_bookClassified(categoryID, categoryPosition, position, returning); });
}

BookClassified* BookClassified::create_bookClassified_static() { return CurrentInstance<BookClassified>::get(); }

bool BookClassified::init_bookClassified(const std::string& categoryID, int categoryPosition, int position,
                                         bool returning) {
    if (!Layer::init()) return false;
    CurrentInstance<BookClassified>::set(this);
    categoryPosition_ = categoryPosition;
    initListState(categoryID, 2, position, returning);
    ScreenLayout::addBackground(this);
    m_ = ScreenMetrics::compute(cache_, false, "default_013.png");  // no bottom bar: the list reaches the bottom
    ScreenLayout::addStatusStrip(this, m_);
    head_ = ScreenLayout::addHeadBar(this, m_);
    ScreenLayout::addReturnButton(head_, m_, [this](e2d::Ref*) { jumpToBookCategory(); });
    std::string title;
    SQLCategory::get_category_search(categoryID, title);
    ScreenLayout::addTitleButton(head_, m_, title, [this](e2d::Ref*) { jumpToBookCategory(); });
    content_ = ScreenLayout::addContentArea(this, m_);
    draw_bookclassified_Wifi();
    return true;
}

void BookClassified::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (returning_)
        draw_bookclassified_vector();
    else
        draw_bookclassified_Network();
    ScreenInput::installScreenListeners(this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event*) {
        if (ScreenInput::isBack(code)) jumpToBookCategory();
    });
}

void BookClassified::draw_bookclassified_Network() { drawNetwork(); }

void BookClassified::firstRequest() { draw_bookclassified_http(key_, "", 10); }

void BookClassified::draw_bookclassified_http(const std::string& fenlei, const std::string&, int count) {
    // The category list goes to the client's queue and keeps the client's read time-out.
    StoreProtocol::post(
        StoreProtocol::storeEndpoint(), StoreProtocol::sortedListBody(fenlei, 0, count, 1), fenlei, this,
        [this](e2d::HttpClient* c, e2d::HttpResponse* r) { onHttpRequestCompletedOfHttp(c, r); }, false,
        StoreProtocol::Dispatch::Queued);
}

void BookClassified::onHttpRequestCompletedOfHttp(e2d::HttpClient*, e2d::HttpResponse* response) {
    handleListAnswer(response);
}

void BookClassified::draw_bookclassified_vector() { drawVector(); }

void BookClassified::draw_bookclassified_Wifi() { drawWifi(); }

void BookClassified::draw_bookclassified_toast(const std::string& message) { drawToast(message); }

void BookClassified::jumpToBookDetail(const e2d::VariantMap& row, int position, int kind) {
    ScreenNavigation::forward(BookDetail::create_bookDetail_scene(row, key_, categoryPosition_, position, kind));
}

void BookClassified::jumpToBookCategory() {
    ScreenNavigation::back(BookCategory::create_bookCategory_scene(categoryPosition_));
}
