// The store's recommend list.
#include "store/BookRecommend.h"

#include "store/BookDetail.h"
#include "store/DownPop.h"
#include "store/StoreProtocol.h"
#include "ui/CurrentInstance.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"
#include "ui/ScreenTable.h"
#include "ui/UiElements.h"

e2d::Scene* BookRecommend::create_bookRecommend_scene() {
    return ScreenFactory::scene(init_bookRecommend_scene(0, false));
}

e2d::Scene* BookRecommend::create_bookRecommend_scene(int position) {
    return ScreenFactory::scene(init_bookRecommend_scene(position, true));
}

BookRecommend* BookRecommend::init_bookRecommend_scene(int position, bool returning) {
    return ScreenFactory::create<BookRecommend>(
        [&](BookRecommend* s) { return s->init_bookRecommend(position, returning); });
}

BookRecommend* BookRecommend::create_bookRecommend_static() { return CurrentInstance<BookRecommend>::get(); }

bool BookRecommend::init_bookRecommend(int position, bool returning) {
    if (!Layer::init()) return false;
    CurrentInstance<BookRecommend>::set(this);
    initListState("recommend", 1, position, returning);
    ScreenLayout::addBackground(this);
    m_ = ScreenMetrics::compute(cache_, true);
    ScreenLayout::addStatusStrip(this, m_);
    head_ = ScreenLayout::addHeadBar(this, m_);
    ScreenLayout::addTitle(head_, m_, "store_001.png");
    if (e2d::LayerColor* bottom = UiElements::layer(m_.visW, m_.bottomBarHeight, 0, 0)) {
        addChild(bottom);
        if (DownPop* bar = DownPop::create_downPop_node(true, false, false, false)) bottom->addChild(bar);
    }
    content_ = ScreenLayout::addContentArea(this, m_);
    draw_bookrecommend_Wifi();
    return true;
}

void BookRecommend::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (returning_)
        draw_bookrecommend_vector();
    else
        draw_bookrecommend_Network();
    ScreenInput::installScreenListeners(this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event*) {
        if (ScreenInput::isBack(code)) jumpToBookSelf();
    });
}

void BookRecommend::draw_bookrecommend_Network() { drawNetwork(); }

void BookRecommend::firstRequest() { draw_bookrecommend_http("search", "", 10); }

void BookRecommend::draw_bookrecommend_http(const std::string& fenlei, const std::string&, int count) {
    const std::string body = StoreProtocol::listBody(fenlei, 0, count);
    StoreProtocol::post(
        StoreProtocol::storeEndpoint(), body, fenlei, this,
        [this](e2d::HttpClient* c, e2d::HttpResponse* r) { onHttpRequestCompletedOfHttp(c, r); }, true,
        StoreProtocol::Dispatch::Immediate);
}

void BookRecommend::onHttpRequestCompletedOfHttp(e2d::HttpClient*, e2d::HttpResponse* response) {
    handleListAnswer(response);
}

void BookRecommend::draw_bookrecommend_vector() { drawVector(); }

void BookRecommend::draw_bookrecommend_Wifi() { drawWifi(); }

void BookRecommend::draw_bookrecommend_toast(const std::string& message) { drawToast(message); }

void BookRecommend::jumpToBookDetail(const e2d::VariantMap& row, int position, int kind) {
    ScreenNavigation::forward(BookDetail::create_bookDetail_scene(row, position, kind));
}

void BookRecommend::jumpToBookSelf() { ScreenNavigation::back(ScreenTable::scene(Screen::Shelf)); }
