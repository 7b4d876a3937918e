// The store's popular list.
#include "store/BookPopular.h"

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

e2d::Scene* BookPopular::create_bookPopular_scene() { return ScreenFactory::scene(init_bookPopular_scene(0, false)); }

e2d::Scene* BookPopular::create_bookPopular_scene(int position) {
    return ScreenFactory::scene(init_bookPopular_scene(position, true));
}

BookPopular* BookPopular::init_bookPopular_scene(int position, bool returning) {
    return ScreenFactory::create<BookPopular>([&](BookPopular* s) { return s->init_bookPopular(position, returning); });
}

BookPopular* BookPopular::create_bookPopular_static() { return CurrentInstance<BookPopular>::get(); }

bool BookPopular::init_bookPopular(int position, bool returning) {
    if (!Layer::init()) return false;
    CurrentInstance<BookPopular>::set(this);
    initListState("popular", 3, position, returning);
    ScreenLayout::addBackground(this);
    m_ = ScreenMetrics::compute(cache_, true);
    ScreenLayout::addStatusStrip(this, m_);
    head_ = ScreenLayout::addHeadBar(this, m_);
    ScreenLayout::addTitle(head_, m_, "store_002.png");
    if (e2d::LayerColor* bottom = UiElements::layer(m_.visW, m_.bottomBarHeight, 0, 0)) {
        addChild(bottom);
        if (DownPop* bar = DownPop::create_downPop_node(false, false, true, false)) bottom->addChild(bar);
    }
    content_ = ScreenLayout::addContentArea(this, m_);
    draw_bookpopular_Wifi();
    ScreenInput::installSwallowingTouch(this);  // this screen takes touches from the start
    return true;
}

void BookPopular::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (returning_)
        draw_bookpopular_vector();
    else
        draw_bookpopular_Network();
    ScreenInput::installKeyReleased(this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event*) {
        if (ScreenInput::isBack(code)) jumpToBookSelf();
    });
}

void BookPopular::draw_bookpopular_Network() { drawNetwork(); }

void BookPopular::firstRequest() { draw_bookpopular_http("search", "", 10); }

void BookPopular::draw_bookpopular_http(const std::string& fenlei, const std::string&, int count) {
    const std::string body = StoreProtocol::sortedListBody(fenlei, 0, count, 1);
    StoreProtocol::post(
        StoreProtocol::storeEndpoint(), body, fenlei, this,
        [this](e2d::HttpClient* c, e2d::HttpResponse* r) { onHttpRequestCompletedOfHttp(c, r); }, true,
        StoreProtocol::Dispatch::Immediate);
}

void BookPopular::onHttpRequestCompletedOfHttp(e2d::HttpClient*, e2d::HttpResponse* response) {
    handleListAnswer(response);
}

void BookPopular::draw_bookpopular_vector() { drawVector(); }

void BookPopular::draw_bookpopular_Wifi() { drawWifi(); }

void BookPopular::draw_bookpopular_toast(const std::string& message) { drawToast(message); }

void BookPopular::jumpToBookDetail(const e2d::VariantMap& row, int position, int kind) {
    ScreenNavigation::forward(BookDetail::create_bookDetail_scene(row, position, kind));
}

void BookPopular::jumpToBookSelf() { ScreenNavigation::back(ScreenTable::scene(Screen::Shelf)); }
