// The detail screen of one store book and the start of its download.
#include "store/BookDetail.h"

#include "engine/BookProtocol.h"
#include "engine2d/HttpClient.h"
#include "engine2d/Label.h"
#include "engine2d/Menu.h"
#include "engine2d/MenuItemSprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/Utf8.h"
#include "platform/AppProtocol.h"
#include "storage/SQLBook.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLRecord.h"
#include "store/BookClassified.h"
#include "store/BookPopular.h"
#include "store/BookRecommend.h"
#include "store/BookSearch.h"
#include "store/DetailPop.h"
#include "store/StoreLinkPop.h"
#include "store/StoreProtocol.h"
#include "ui/CurrentInstance.h"
#include "ui/DownloadProgress.h"
#include "ui/Frames.h"
#include "ui/PicturePop.h"
#include "ui/ProgressMark.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"
#include "ui/ScreenTable.h"
#include "ui/UiElements.h"

namespace {

const char* const kRefreshKey = "BookDetail@refresh";
const char* const kNoNetwork = "当前无网络,请稍候再试";
constexpr float kRefreshInterval = 3.0f;

e2d::LayerColor* addLayer(e2d::Node* parent, float w, float h, float x, float y) {
    e2d::LayerColor* layer = UiElements::layer(w, h, x, y);
    if (layer && parent) parent->addChild(layer);
    return layer;
}

// The text cut by whole characters to `width`, with "…" when it was wider: a long name from
// the server must not run off the screen. A one-line width is the sum of the characters'
// advances, so each character is measured once.
std::string fitted(const std::string& text, const std::string& font, float size, float width) {
    if (BookProtocol::FileUtils_BookOfTTF(text, font, size) <= width) return text;
    const std::string ellipsis = "…";
    float room = width - BookProtocol::FileUtils_BookOfTTF(ellipsis, font, size);
    std::string kept;
    float used = 0;
    for (char32_t cp : e2d::utf8::decode(text)) {
        std::string character = e2d::utf8::encode(cp);
        used += BookProtocol::FileUtils_BookOfTTF(character, font, size);
        if (used > room) break;
        kept += character;
    }
    return kept + ellipsis;
}

// A text line of the info body: the label sits at the left edge, vertically centred, cut to
// the width of its layer.
void addInfoLabel(e2d::Node* parent, const std::string& text, const std::string& font, float size,
                  const e2d::Color3B& color) {
    if (!parent) return;
    e2d::Label* label =
        BookProtocol::FileUtils_BookOfTTF(fitted(text, font, size, parent->getContentSize().width), font, size, color);
    if (!label || !parent) return;
    label->setAnchorPoint(e2d::Vec2(0, 0.5f));
    label->setNormalizedPosition(e2d::Vec2(0, 0.5f));
    parent->addChild(label);
}

std::string format1(const char* pattern, const std::string& value) {
    std::string out = pattern;
    auto at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
}

}   // namespace

// ---- Factories ----------------------------------------------------------------------------

e2d::Scene* BookDetail::create_bookDetail_scene(const e2d::VariantMap& row, int position, StoreListKind origin) {
    return ScreenFactory::scene(init_bookDetail_scene(row, "", 0, position, origin));
}

e2d::Scene* BookDetail::create_bookDetail_scene(const e2d::VariantMap& row, const std::string& categoryID,
                                                int categoryPosition, int position, StoreListKind origin) {
    return ScreenFactory::scene(init_bookDetail_scene(row, categoryID, categoryPosition, position, origin));
}

BookDetail* BookDetail::init_bookDetail_scene(const e2d::VariantMap& row, const std::string& categoryID,
                                              int categoryPosition, int position, StoreListKind origin) {
    return ScreenFactory::create<BookDetail>(
        [&](BookDetail* s) { return s->init_bookDetail(row, categoryID, categoryPosition, position, origin); });
}

BookDetail* BookDetail::create_bookDetail_static() { return CurrentInstance<BookDetail>::get(); }

BookDetail::~BookDetail() {
    DownloadProgress::stopListening(this);
    CurrentInstance<BookDetail>::clear(this);
}

bool BookDetail::init_bookDetail(const e2d::VariantMap& row, const std::string& categoryID, int categoryPosition,
                                 int position, StoreListKind origin) {
    if (!Layer::init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    CurrentInstance<BookDetail>::set(this);
    row_ = row;
    origin_ = origin;
    position_ = position;
    // The category arguments only mean something for a category list.
    const bool category = origin == StoreListKind::Category;
    categoryPosition_ = category ? categoryPosition : 0;
    categoryID_ = category ? categoryID : std::string();

    draw_bookdetail_scene();
    draw_bookdetail_interval();
    draw_bookdetail_statusBar();
    draw_bookdetail_head();
    draw_bookdetail_return();
    draw_bookdetail_name();
    draw_bookdetail_event();
    draw_bookdetail_layer();
    draw_bookdetail_Wifi();
    // The book's download node says when the package is installed: 阅读 at once, not at the
    // next refresh.
    DownloadProgress::listen(this, [this](const std::string& key, bool installed) {
        if (installed && !bookID_.empty() && key == DownloadProgress::bookKey(bookID_)) draw_bookdetail_refresh(0);
    });
    return true;
}

// ---- Draw steps -----------------------------------------------------------------------------

void BookDetail::draw_bookdetail_scene() { ScreenLayout::addBackground(this); }

void BookDetail::draw_bookdetail_interval() {
    m_ = ScreenMetrics::compute(cache_, false, DefaultFrames::kWideTitleWidth);
    gap_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kMargin);
    rowHeight_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, StoreFrames::kRowHeight);
    lineHeight_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kSeparator);
    coverWidth_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, StoreFrames::kCoverWidth);
    coverHeight_ = rowHeight_ - 2 * gap_;
    textX_ = 1.5f * gap_ + coverWidth_ + gap_;
    textWidth_ = m_.visW - textX_ - 1.5f * gap_;
    float size = 0;
    e2d::Color3B color;
    BookProtocol::BookStore_Name_model(size, color);
    nameHeight_ = size * 1.5f;
    BookProtocol::BookStore_Author_model(size, color);
    authorHeight_ = size * 1.3f;
}

void BookDetail::draw_bookdetail_statusBar() { ScreenLayout::addStatusStrip(this, m_); }

void BookDetail::draw_bookdetail_head() { head_ = ScreenLayout::addHeadBar(this, m_); }

void BookDetail::draw_bookdetail_return() {
    ScreenLayout::addReturnButton(head_, m_, [this](e2d::Ref* sender) { jumpToReturn(sender); });
}

void BookDetail::draw_bookdetail_name() {
    ScreenLayout::addTitleButton(head_, m_, StoreFrames::kDetailTitle,
                                 [this](e2d::Ref* sender) { jumpToReturn(sender); });
}

void BookDetail::draw_bookdetail_event() { ScreenInput::installSwallowingTouch(this); }

void BookDetail::draw_bookdetail_layer() {
    // The content area fills everything below the head bar (the detail has no bottom bar).
    content_ = ScreenLayout::addContentArea(this, m_);
}

void BookDetail::draw_bookdetail_Wifi() { ScreenLayout::showPlaceholder(content_); }

void BookDetail::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    draw_bookdetail_BookDetail();
    bookDetail_onKey_event();
}

void BookDetail::bookDetail_onKey_event() {
    ScreenInput::installKeyReleased(
        this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event*) { onKeyReleased(int(code)); });
}

void BookDetail::onKeyReleased(int code) {
    if (ScreenInput::isBack(e2d::EventKeyboard::KeyCode(code))) jumpToReturn(nullptr);
}

void BookDetail::draw_bookdetail_BookDetail() {
    if (!content_) return;
    content_->removeAllChildren();
    info_ = nullptr;
    action_ = nullptr;
    if (row_.empty()) {
        UiElements::addCentredSprite(content_, StoreFrames::kEmptyList);
        return;
    }

    name_ = e2d::textOf(row_, "name");
    author_ = e2d::textOf(row_, "author");
    size_ = e2d::textOf(row_, "size");
    profile_ = e2d::textOf(row_, "profile");
    storename_ = e2d::textOf(row_, "storename");
    storesprite_ = e2d::textOf(row_, "storesprite");
    // A stored name that could point outside the cover directory is rebuilt from the storename.
    booksprite_ = StoreProtocol::safeBooksprite(e2d::textOf(row_, "booksprite"), storename_);
    sendKey_ = StoreProtocol::linkFenlei(e2d::textOf(row_, "category"));

    // Info block: separator at the bottom, the body above it.
    float infoY = m_.headY - rowHeight_ - lineHeight_;
    e2d::LayerColor* block = addLayer(content_, m_.visW, rowHeight_ + lineHeight_, 0, infoY);
    info_ = addLayer(block, m_.visW, rowHeight_, 0, lineHeight_);

    e2d::LayerColor* cover = addLayer(info_, coverWidth_, coverHeight_, 1.5f * gap_, gap_);
    if (PicturePop* picture =
            PicturePop::create_picturePop_node(booksprite_, storesprite_, coverWidth_, coverHeight_)) {
        picture->setAnchorPoint(e2d::Vec2(0, 0));
        picture->setPosition(0, 0);
        if (cover) cover->addChild(picture);
    }

    float size = 0;
    e2d::Color3B color;
    float nameY = gap_ + coverHeight_ - nameHeight_;
    std::string font = BookProtocol::BookStore_Name_model(size, color);
    addInfoLabel(addLayer(info_, textWidth_, nameHeight_, textX_, nameY), name_, font, size, color);
    font = BookProtocol::BookStore_Author_model(size, color);
    float authorY = nameY - authorHeight_;
    addInfoLabel(addLayer(info_, textWidth_, authorHeight_, textX_, authorY), format1("作者 : %s", author_), font, size,
                 color);
    addInfoLabel(addLayer(info_, textWidth_, authorHeight_, textX_, authorY - authorHeight_),
                 format1("大小 : %s", size_), font, size, color);

    action_ = addLayer(info_, AppProtocol::SpriteFrame_getContentSize_Width(cache_, StoreFrames::kActionWidth),
                       AppProtocol::SpriteFrame_getContentSize_Width(cache_, StoreFrames::kInputHeight), textX_, gap_);

    if (!showShelfState()) draw_bookdetail_menu_001();

    UiElements::addFillingSprite(addLayer(block, m_.visW, lineHeight_, 0, 0), DefaultFrames::kLine,
                                 BookProtocol::Book_Folivra_color_cfcfcf());

    float briefHeadY = infoY - m_.headHeight - gap_ - m_.statusHeight;
    e2d::LayerColor* briefHead = addLayer(content_, m_.visW, m_.headHeight, 0, briefHeadY);
    UiElements::addFillingSprite(briefHead, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_ededed());
    float captionWidth = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kWideTitleWidth);
    e2d::Sprite* caption = UiElements::addCentredSprite(
        addLayer(briefHead, captionWidth, m_.headHeight, 1.5f * gap_, 0), StoreFrames::kBrief);
    if (caption) caption->setColor(BookProtocol::Book_Folivra_color_595959());

    float briefWidth = m_.visW - 3 * gap_;
    float briefHeight = briefHeadY - gap_;
    if (briefWidth > 0 && briefHeight > 0) {
        if (DetailPop* brief = DetailPop::create_detailPop_node(profile_, briefWidth, briefHeight)) {
            brief->setAnchorPoint(e2d::Vec2(0, 0));
            brief->setPosition(1.5f * gap_, 0);
            content_->addChild(brief);
        }
    }
}

bool BookDetail::showShelfState() {
    bool finished = false;
    std::string found;
    if (!SQLBook::check_book_storename(storename_, found, finished)) return false;
    bookID_ = found;
    if (finished) {
        draw_bookdetail_menu_003();
    } else {
        // On its way (started here, on another visit, or resumed at start-up): wait for it.
        draw_bookdetail_menu_002();
        schedule([this](float dt) { draw_bookdetail_refresh(dt); }, kRefreshInterval, kRefreshKey);
    }
    return true;
}

// ---- Action area ----------------------------------------------------------------------------

namespace {

// The scale factors that make `frame` fill `area`, (1, 1) for a missing frame.
e2d::Vec2 fillFactors(e2d::Node* picture, const e2d::Size& area) {
    const e2d::Size& own = picture ? picture->getContentSize() : e2d::Size();
    if (own.width <= 0 || own.height <= 0) return e2d::Vec2(1, 1);
    return e2d::Vec2(area.width / own.width, area.height / own.height);
}

// The caption picture, scaled like the button under it and centred in the area.
e2d::Sprite* addCaption(e2d::Node* area, const std::string& frame, const e2d::Vec2& factors) {
    e2d::Sprite* caption = UiElements::addCentredSprite(area, frame);
    if (caption) caption->setScale(factors.x, factors.y);
    return caption;
}

// A button of the normal frame "store_016.png" and the selected frame "store_017.png", both
// scaled to fill the area, with the caption on top.
void addActionButton(e2d::Node* area, const std::string& caption, e2d::MenuItem::Callback action) {
    if (!area) return;
    e2d::Sprite* normal = UiElements::sprite(StoreFrames::kButton);
    e2d::Sprite* selected = UiElements::sprite(StoreFrames::kButtonPressed);
    e2d::Vec2 factors = fillFactors(normal, area->getContentSize());
    if (normal && selected) {
        normal->setScale(factors.x, factors.y);
        UiElements::fill(selected, area->getContentSize());
        if (e2d::MenuItemSprite* item = e2d::MenuItemSprite::create(normal, selected, std::move(action)))
            if (e2d::Menu* menu = e2d::Menu::create(item)) area->addChild(menu);
    }
    addCaption(area, caption, factors);
}

}   // namespace

void BookDetail::draw_bookdetail_menu_001() {
    if (!action_) return;
    action_->removeAllChildren();
    addActionButton(action_, StoreFrames::kDownload, [this](e2d::Ref* sender) { jumpToDown(sender); });
}

void BookDetail::draw_bookdetail_menu_002() {
    if (!action_) return;
    action_->removeAllChildren();
    e2d::Sprite* plain = UiElements::addFillingSprite(action_, StoreFrames::kButton);
    e2d::Node* caption = addCaption(action_, StoreFrames::kDownloading, fillFactors(plain, action_->getContentSize()));
    ProgressMark::Look look{"下载中 ", "", 0, BookProtocol::Book_Folivra_color_ffffff()};
    e2d::Color3B nameColour;
    look.font = BookProtocol::BookStore_Name_model(look.fontSize, nameColour);
    if (ProgressMark* mark =
            ProgressMark::create(DownloadProgress::bookKey(bookID_), action_->getContentSize(), caption, look))
        action_->addChild(mark);
}

void BookDetail::draw_bookdetail_menu_003() {
    if (!action_) return;
    action_->removeAllChildren();
    addActionButton(action_, StoreFrames::kRead, [this](e2d::Ref* sender) { jumpToRead(sender); });
}

// ---- Download -------------------------------------------------------------------------------

void BookDetail::jumpToDown(e2d::Ref*) {
    // One link request at a time: a second touch while the answer is awaited does nothing.
    if (linkPending_) return;
    draw_bookdetail_http();
}

void BookDetail::draw_bookdetail_http() {
    linkPending_ = true;
    // The body goes out as UTF-8 text. It is not passed through the host's address
    // conversion: on this platform that percent-encodes every byte outside printable ASCII,
    // which would change the name and author the server matches.
    StoreProtocol::post(
        StoreProtocol::storeEndpoint(), StoreProtocol::linkBody(sendKey_, name_, author_), "", this,
        [this](e2d::HttpClient* client, e2d::HttpResponse* response) {
            onHttpRequestCompletedOfHttp(client, response);
        },
        true, StoreProtocol::Dispatch::Queued);
}

void BookDetail::onHttpRequestCompletedOfHttp(e2d::HttpClient*, e2d::HttpResponse* response) {
    linkPending_ = false;
    if (!response || !response->isSucceed()) {
        draw_bookdetail_toast(std::string(kNoNetwork));
        return;
    }
    std::string body = StoreProtocol::bodyOf(response);
    if (body.empty()) return;
    std::string url;
    switch (StoreProtocol::readLinkAnswer(body, url)) {
    case StoreProtocol::LinkAnswer::NotJson: draw_bookdetail_toast(std::string(kNoNetwork)); return;
    case StoreProtocol::LinkAnswer::Ignored: return;
    case StoreProtocol::LinkAnswer::Link:
        link_ = url;
        draw_bookdetail_down();
        return;
    }
}

void BookDetail::draw_bookdetail_down() {
    // The book may have reached the shelf since the button was drawn (a download started on
    // an earlier visit whose link answer came late): never start a second copy.
    if (showShelfState()) return;

    std::string bookID = SQLProtocol::getCurrentTime();
    std::string bookname = bookID + ".zip";
    // The compact time has a resolution of one second; a second download in the same second
    // has the same bookID, the key refuses the row and that download does not start.
    if (!SQLBook::insert_book_model(bookID, name_, author_, size_, profile_, sendKey_, storename_, storesprite_, link_,
                                    bookID, true, bookname, booksprite_, bookID))
        return;
    // The node is kept alive by its request. Should it not come to exist, the row goes again
    // so that no download is left half-started.
    if (!StoreLinkPop::create_storeLinkPop_node(bookID, link_, bookname)) {
        SQLBook::del_book_bookself(bookID);
        return;
    }
    bookID_ = bookID;
    position_ -= 1;   // the list shown on return starts one row higher
    draw_bookdetail_menu_002();
    schedule([this](float dt) { draw_bookdetail_refresh(dt); }, kRefreshInterval, kRefreshKey);
}

void BookDetail::draw_bookdetail_refresh(float) {
    bool finished = false;
    std::string found;
    if (SQLBook::check_book_storename(storename_, found, finished) && finished) {
        bookID_ = found;
        draw_bookdetail_menu_003();
        unschedule(kRefreshKey);
    }
}

// ---- Navigation and toasts --------------------------------------------------------------------

void BookDetail::jumpToRead(e2d::Ref*) {
    if (bookID_.empty()) return;
    SQLRecord::update_record_read(bookID_, SQLProtocol::getCurrentTime());
    ScreenNavigation::forward(ScreenTable::scene(Screen::Reading, bookID_));
}

void BookDetail::jumpToReturn(e2d::Ref*) {
    switch (origin_) {
    case StoreListKind::Recommend: ScreenNavigation::back(BookRecommend::create_bookRecommend_scene(position_)); break;
    case StoreListKind::Category:
        ScreenNavigation::back(BookClassified::create_bookClassified_scene(categoryID_, categoryPosition_, position_));
        break;
    case StoreListKind::Popular: ScreenNavigation::back(BookPopular::create_bookPopular_scene(position_)); break;
    case StoreListKind::Search: ScreenNavigation::back(BookSearch::create_bookSearch_scene(position_)); break;
    }
}

void BookDetail::draw_bookdetail_toast(const std::string& message) { toast_.request(message); }

void BookDetail::draw_bookdetail_toast(float) { toast_.deliver(); }
