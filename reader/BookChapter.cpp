// The reading scene: one page of one book, page turns, the reading menu and the prompt.
#include "reader/BookChapter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/BookProtocol.h"
#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/EventListener.h"
#include "engine2d/Label.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/Touch.h"
#include "platform/AdsProtocol.h"
#include "reader/BookCatalog.h"
#include "reader/ChapterPop.h"
#include "reader/PromptPop.h"
#include "reader/ReadPop.h"
#include "reader/ReaderBanner.h"
#include "reader/ReaderKeys.h"
#include "reader/ReaderStatusLine.h"
#include "reader/ReadingStyle.h"
#include "reader/ThemePop.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "storage/SQLFlip.h"
#include "storage/SQLRecord.h"
#include "storage/SQLStaff.h"
#include "ui/AdjustPop.h"
#include "ui/CurrentInstance.h"
#include "ui/Frames.h"
#include "ui/PopupHost.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenNavigation.h"
#include "ui/ScreenTable.h"
#include "ui/UiElements.h"

namespace {

const char* const kAdjust = "BookChapter@AdjustPop";
const char* const kBackground = "BookChapter@ChapterPop";
const char* const kTopLeft = "BookChapter@TopOfLeft";
const char* const kTopRight = "BookChapter@TopOfRight";
const char* const kMenu = "BookChapter@ThemePop";
const char* const kPrompt = "BookChapter@PromptPop";
const char* const kLayAhead = "BookChapter@layAhead";   // the scheduled lay-ahead of a neighbour
constexpr float kSwipe = 20;                            // design units of horizontal travel before a touch is a swipe
enum Zone { kLeftZone, kMiddleZone, kRightZone };

bool inside(e2d::Node* node, e2d::Touch* touch) {
    e2d::Vec2 p = node->convertToNodeSpace(touch->getLocation());
    const e2d::Size& s = node->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x < s.width && p.y < s.height;
}

// The transition of a turn by the selected flip mode. FlipMode::None, and any mode outside the
// four (or none chosen), turns without a transition: the record has already moved, so the page
// must.
ScreenMove turnMove(bool forward) {
    int mode = 0;
    SQLFlip::get_flip_model(mode);
    switch (static_cast<FlipMode>(mode)) {
    case FlipMode::Slide: return forward ? ScreenMove::SlideFromRight : ScreenMove::SlideFromLeft;
    case FlipMode::Cover: return forward ? ScreenMove::MoveInFromRight : ScreenMove::MoveInFromLeft;
    case FlipMode::Fade: return ScreenMove::CrossFade;
    default: return ScreenMove::None;
    }
}

// The window's title while reading: "书名 – Folivra".
e2d::Scene* titled(e2d::Scene* scene, const std::string& bookID) {
    const std::string& name = ReadingStyle::bookName(bookID);
    if (scene && !name.empty()) scene->setTitle(name + " \u2013 Folivra");
    return scene;
}

}   // namespace

// ---- Recipe ----------------------------------------------------------------------------

e2d::Scene* BookChapter::create_bookchapter_scene(const std::string& bookID) {
    return titled(ScreenFactory::scene(init_bookchapter_scene(bookID)), bookID);
}

e2d::Scene* BookChapter::create_bookchapter_scene(const std::string& bookID,
                                                  const std::vector<std::string>& paragraphs) {
    return titled(ScreenFactory::scene(init_bookchapter_scene(bookID, paragraphs)), bookID);
}

BookChapter* BookChapter::init_bookchapter_scene(const std::string& bookID) {
    return ScreenFactory::create<BookChapter>([&](BookChapter* s) { return s->init_bookchapter(bookID); });
}

BookChapter* BookChapter::init_bookchapter_scene(const std::string& bookID,
                                                 const std::vector<std::string>& paragraphs) {
    return ScreenFactory::create<BookChapter>([&](BookChapter* s) { return s->init_bookchapter(bookID, paragraphs); });
}

BookChapter* BookChapter::create_bookchapter_static() { return CurrentInstance<BookChapter>::get(); }

BookChapter::~BookChapter() { CurrentInstance<BookChapter>::clear(this); }

bool BookChapter::init_bookchapter(const std::string& bookID) {
    if (!Layer::init()) return false;
    CurrentInstance<BookChapter>::set(this);
    cache_ = e2d::SpriteFrameCache::getInstance();
    firstOpen_ = true;
    menuOpen_ = promptOpen_ = false;
    bookID_ = bookID;
    ReadingStyle::forgetAll();   // settings may have changed since the last page
    SQLRecord::get_record_model(bookID_, section_, page_, paragraph_, couple_, charOffset_);
    draw_bookchapter_adjust();
    draw_bookchapter_scene();
    draw_bookchapter_interval();
    draw_bookchapter_tiled();
    draw_bookchapter_loading();
    return true;
}

bool BookChapter::init_bookchapter(const std::string& bookID, const std::vector<std::string>& paragraphs) {
    if (!Layer::init()) return false;
    CurrentInstance<BookChapter>::set(this);
    cache_ = e2d::SpriteFrameCache::getInstance();
    firstOpen_ = false;
    menuOpen_ = promptOpen_ = false;
    bookID_ = bookID;
    SQLRecord::get_record_model(bookID_, section_, page_, paragraph_, couple_, charOffset_);
    paragraphs_ = paragraphs;
    draw_bookchapter_scene();
    draw_bookchapter_adjust();
    draw_bookchapter_interval();
    // The turn saved a page of the layout it knew; when the style changed since (a refresh that
    // was dropped), the chapter is laid out again first and the place found in the new pages.
    if (!ChapterPage::isLaidOut(bookID_, section_, m_)) {
        paragraphs_ = ChapterPage::paragraphs(bookID_, section_, m_);   // the characters may have changed too
        bool laidOut = false;
        ChapterPage::paginate(bookID_, section_, paragraphs_, m_, &laidOut);
        locatePage(laidOut);
    }
    draw_bookchapter_tiled();
    draw_bookchapter_TopOfLeft();
    draw_bookchapter_TopOfRight();
    draw_bookchapter_showPage();
    return true;
}

void BookChapter::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    draw_bookchapter_event();
    bookChapter_onKey_event();
    if (firstOpen_) {
        draw_bookchapter_Tloading();
    } else {
        draw_bookchapter_Tchapter();
    }
    draw_bookchapter_left();
    draw_bookchapter_middle();
    draw_bookchapter_right();
    // Only now, not over the screen that slid out; page turns keep the strip shown.
    if (firstOpen_ && !menuOpen_ && !promptOpen_) ReaderBanner::show(true);
}

// ---- Drawing steps ---------------------------------------------------------------------

void BookChapter::draw_bookchapter_adjust() {
    AdjustPop* overlay = AdjustPop::create_adjustPop_node();
    if (!overlay) return;
    overlay->setAnchorPoint(e2d::Vec2(0, 0));
    addChild(overlay, 999, kAdjust);
}

void BookChapter::draw_bookchapter_scene() {
    ChapterPop* background = ChapterPop::create_chapterPop_node();
    if (!background) return;
    background->setAnchorPoint(e2d::Vec2(0, 0));
    addChild(background, 0, kBackground);
}

void BookChapter::draw_bookchapter_interval() { m_ = ReadingStyle::metrics(); }

void BookChapter::draw_bookchapter_tiled() {
    textArea_ = UiElements::layer(m_.TW, m_.TH, m_.origin.x, m_.origin.y);
    if (textArea_) addChild(textArea_, 2);
}

void BookChapter::draw_bookchapter_loading() {
    if (textArea_) UiElements::addCentredSprite(textArea_, DefaultFrames::kLoading);
}

void BookChapter::draw_bookchapter_TopOfLeft() {
    const std::string& name = ReadingStyle::bookName(bookID_);
    float K = BookProtocol::FileUtils_BookOfTTF("阅", m_.topFont, m_.topSize);
    std::string cut =
        BookProtocol::FileUtils_BookOfCutToChapter(name, m_.topFont, m_.topSize, K, m_.topHalfWidth, m_.kinsoku);
    e2d::Label* label = BookProtocol::FileUtils_BookOfTTF(cut, m_.topFont, m_.topSize, m_.topColor);
    if (!label) return;
    label->setAnchorPoint(e2d::Vec2(0, 0));
    label->setPosition(m_.left, m_.visible.height - m_.topBandHeight - m_.statusHeight);
    addChild(label, 0, kTopLeft);
}

void BookChapter::draw_bookchapter_TopOfRight() {
    const std::string& title = ReadingStyle::chapterTitle(bookID_, section_);
    float K = BookProtocol::FileUtils_BookOfTTF("阅", m_.topFont, m_.topSize);
    std::string cut =
        BookProtocol::FileUtils_BookOfCutToChapter(title, m_.topFont, m_.topSize, K, m_.topHalfWidth, m_.kinsoku);
    e2d::Label* label = BookProtocol::FileUtils_BookOfTTF(cut, m_.topFont, m_.topSize, m_.topColor);
    if (!label) return;
    label->setAnchorPoint(e2d::Vec2(0, 0));
    label->setPosition(m_.visible.width - m_.right - label->getContentSize().width,
                       m_.visible.height - m_.topBandHeight - m_.statusHeight);
    addChild(label, 0, kTopRight);
}

void BookChapter::draw_bookchapter_Page() {
    bool laidOut = false;
    ChapterPage::paginate(bookID_, section_, paragraphs_, m_, &laidOut);
    locatePage(laidOut);
}

void BookChapter::draw_bookchapter_showchapter() {
    ChapterPageContent content = ChapterPage::content(bookID_, section_, page_, paragraphs_, m_);
    records_ = content.records;
    ChapterPage::place(textArea_, content, m_);
}

void BookChapter::draw_bookchapter_showPage() {
    if (textArea_) textArea_->removeAllChildren();   // also the loading picture
    draw_bookchapter_showchapter();
    draw_bookchapter_status();
}

void BookChapter::draw_bookchapter_status() {
    removeChildByName(ReaderStatusLine::kName);
    int pages = 0, chapters = 0;
    SQLChapter::get_chapter_page(bookID_, section_, pages);
    SQLChapter::get_directory_size(bookID_, chapters);
    if (ReaderStatusLine* line = ReaderStatusLine::create(m_, section_, chapters, page_, pages)) addChild(line, 1);
}

// First opening, after the entry transition: table of contents, chapter, page, neighbours.
void BookChapter::draw_bookchapter_Tloading() {
    if (!SQLBook::get_book_directoryfinish(bookID_)) BookProtocol::FileUtils_BookOfJsonToDirectory(bookID_);
    paragraphs_ = ChapterPage::paragraphs(bookID_, section_, m_);
    draw_bookchapter_TopOfLeft();
    draw_bookchapter_TopOfRight();
    draw_bookchapter_Page();
    draw_bookchapter_showPage();
    draw_bookchapter_Tchapter();
}

void BookChapter::locatePage(bool newLayout) {
    int couple = couple_;
    // A known character of a line after the first (couple > 0) is never 0; 0 there was written
    // without one.
    bool offsetKnown = charOffset_ > 0 || (charOffset_ == 0 && couple_ == 0);
    if (newLayout && offsetKnown && paragraph_ >= 0 && static_cast<size_t>(paragraph_) < paragraphs_.size())
        couple = Paginator::lineOfCharacter(paragraphs_[paragraph_], m_.pageStyle(), charOffset_);
    int located = 0;
    if (SQLChapter::get_chapter_couple(bookID_, section_, paragraph_, couple, located) && located >= 1) page_ = located;
    SQLChapter::get_chapter_chapterID(bookID_, section_, page_, paragraph_, couple_);
    charOffset_ = savePlace(section_, page_, paragraph_, couple_, paragraphs_);
}

int BookChapter::savePlace(int section, int page, int paragraph, int couple,
                           const std::vector<std::string>& paragraphs) {
    int offset = 0;
    if (paragraph >= 0 && static_cast<size_t>(paragraph) < paragraphs.size())
        offset = Paginator::characterOfLine(paragraphs[paragraph], m_.pageStyle(), couple);
    SQLRecord::update_record_model(bookID_, section, page, paragraph, couple, offset);
    return offset;
}

// Where the turns lead. A turn inside the chapter reads its page's start from the cache at
// once; one across an edge of the chapter needs the neighbouring chapter read and laid out,
// which is left to the idle frames after the page is shown (layAhead), or to the turn itself
// when it comes first. Whether a turn is possible at all is known at once.
void BookChapter::draw_bookchapter_Tchapter() {
    hasNext_ = hasPrevious_ = false;
    nextAhead_ = previousAhead_ = Ahead::Ready;
    int count = 0;
    SQLChapter::get_chapter_page(bookID_, section_, count);
    nextSection_ = previousSection_ = section_;
    nextPage_ = page_ + 1;
    previousPage_ = page_ - 1;
    nextParagraph_ = nextCouple_ = previousParagraph_ = previousCouple_ = 0;
    nextParagraphs_ = paragraphs_;
    previousParagraphs_ = paragraphs_;

    if (page_ + 1 > count) {
        int chapters = 0;
        SQLChapter::get_directory_size(bookID_, chapters);
        if (chapters >= section_ + 1) {
            nextSection_ = section_ + 1;
            nextPage_ = 1;
            nextAhead_ = Ahead::Read;
            hasNext_ = true;
        }
    } else {
        SQLChapter::get_chapter_chapterID(bookID_, section_, page_ + 1, nextParagraph_, nextCouple_);
        hasNext_ = true;
    }

    if (page_ - 1 < 1) {
        if (section_ - 1 >= 1) {
            previousSection_ = section_ - 1;
            previousAhead_ = Ahead::Read;
            hasPrevious_ = true;
        }
    } else {
        SQLChapter::get_chapter_chapterID(bookID_, section_, page_ - 1, previousParagraph_, previousCouple_);
        hasPrevious_ = true;
    }
    scheduleLayAhead();
}

void BookChapter::scheduleLayAhead() {
    if (nextAhead_ != Ahead::Ready || previousAhead_ != Ahead::Ready)
        scheduleOnce([this](float) { layAhead(); }, 0, kLayAhead);
    else unschedule(kLayAhead);
}

// One step a frame (a chapter's text, then its layout), the next chapter first (the likelier
// turn), so no frame holds more than one of them. A page that is being replaced lays nothing
// out: its turn has prepared what it needed.
void BookChapter::layAhead() {
    e2d::Director* director = e2d::Director::getInstance();
    if (director->isSceneChangePending() || director->getRunningScene() != getParent()) return;
    if (nextAhead_ != Ahead::Ready) stepNext();
    else stepPrevious();
    scheduleLayAhead();
}

void BookChapter::stepNext() {
    if (nextAhead_ == Ahead::Read) {
        nextParagraphs_ = ChapterPage::paragraphs(bookID_, nextSection_, m_);
        nextAhead_ = Ahead::LayOut;
    } else if (nextAhead_ == Ahead::LayOut) {
        ChapterPage::paginate(bookID_, nextSection_, nextParagraphs_, m_);
        SQLChapter::get_chapter_chapterID(bookID_, nextSection_, 1, nextParagraph_, nextCouple_);
        nextAhead_ = Ahead::Ready;
    }
}

void BookChapter::stepPrevious() {
    if (previousAhead_ == Ahead::Read) {
        previousParagraphs_ = ChapterPage::paragraphs(bookID_, previousSection_, m_);
        previousAhead_ = Ahead::LayOut;
    } else if (previousAhead_ == Ahead::LayOut) {
        previousPage_ = std::max(1, ChapterPage::paginate(bookID_, previousSection_, previousParagraphs_, m_));
        SQLChapter::get_chapter_chapterID(bookID_, previousSection_, previousPage_, previousParagraph_,
                                          previousCouple_);
        previousAhead_ = Ahead::Ready;
    }
}

void BookChapter::draw_bookchapter_Plus() {
    while (nextAhead_ != Ahead::Ready) stepNext();
}

void BookChapter::draw_bookchapter_Reduction() {
    while (previousAhead_ != Ahead::Ready) stepPrevious();
}

// ---- Touch -----------------------------------------------------------------------------

e2d::LayerColor* BookChapter::addZone(float width, float height, float x, float y, int zone) {
    e2d::LayerColor* layer = UiElements::layer(width, height, x, y);
    if (!layer) return nullptr;
    addChild(layer, 0);
    e2d::EventListenerTouchOneByOne* listener = e2d::EventListenerTouchOneByOne::create();
    if (!listener) return layer;
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this, layer, zone](e2d::Touch* touch, e2d::Event*) {
        if (!inside(layer, touch)) return false;
        moved_ = false;
        leftBegan_ = zone == kLeftZone;
        middleBegan_ = zone == kMiddleZone;
        rightBegan_ = zone == kRightZone;
        return true;
    };
    listener->onTouchEnded = [this, zone](e2d::Touch*, e2d::Event*) {
        if (moved_) return;
        if (zone == kLeftZone && leftBegan_) jumpToReduction();
        else if (zone == kMiddleZone && middleBegan_) jumpToTempPop();
        else if (zone == kRightZone && rightBegan_) jumpToPlus();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return layer;
}

void BookChapter::draw_bookchapter_left() {
    e2d::Size v = m_.visible;
    addZone(0.4f * v.width, v.height, 0, 0, kLeftZone);
}

void BookChapter::draw_bookchapter_middle() {
    e2d::Size v = m_.visible;
    addZone(0.2f * v.width, 0.5f * v.height, (v.width - 0.2f * v.width) / 2, (v.height - 0.5f * v.height) / 2,
            kMiddleZone);
}

void BookChapter::draw_bookchapter_right() {
    e2d::Size v = m_.visible;
    addZone(0.4f * v.width, v.height, v.width - 0.4f * v.width, 0, kRightZone);
}

void BookChapter::draw_bookchapter_event() {
    if (!textArea_) return;
    e2d::EventListenerTouchOneByOne* listener = e2d::EventListenerTouchOneByOne::create();
    if (!listener) return;
    listener->setSwallowTouches(false);
    e2d::LayerColor* area = textArea_;
    listener->onTouchBegan = [this, area](e2d::Touch* touch, e2d::Event*) {
        tracking_ = inside(area, touch);
        if (!tracking_) return false;
        touchStart_ = area->convertToNodeSpace(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [this, area](e2d::Touch* touch, e2d::Event*) {
        if (!tracking_) return;
        e2d::Vec2 p = area->convertToNodeSpace(touch->getLocation());
        if (std::fabs(p.x - touchStart_.x) > kSwipe) moved_ = true;
    };
    listener->onTouchEnded = [this, area](e2d::Touch* touch, e2d::Event*) {
        if (!tracking_) return;
        tracking_ = false;
        float dx = area->convertToNodeSpace(touch->getLocation()).x - touchStart_.x;
        if (std::fabs(dx) > kSwipe) {
            moved_ = true;   // the zone under the same touch must not act as well
            adjustScrollView(dx);
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, textArea_);
}

void BookChapter::bookChapter_onKey_event() {
    ScreenInput::installKeyReleased(
        this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event* event) { onKeyReleased(code, event); },
        [this](e2d::EventKeyboard::KeyCode code, e2d::Event* event) { onKeyPressed(code, event); });
    // The wheel: a notch towards the user turns forward, away from the user back.
    e2d::EventListenerMouse* wheel = e2d::EventListenerMouse::create();
    if (!wheel) return;
    wheel->onMouseScroll = [this](e2d::EventMouse* event) {
        if (menuOpen_ || promptOpen_) return;
        if (event->getScrollY() < 0) jumpToPlus();
        else if (event->getScrollY() > 0) jumpToReduction();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, this);
}

// The desktop keys act on the press: a held turn key turns once a repeat (no repeat reaches a
// scene that is being replaced, and none arrives while the turn's transition runs); the
// others act once however long they are held.
void BookChapter::onKeyPressed(e2d::EventKeyboard::KeyCode code, e2d::Event* event) {
    if (promptOpen_) return;   // the prompt takes its own buttons only
    ReaderKey key = ReaderKeys::of(code, ScreenInput::modifiers(event));
    if (key == ReaderKey::Forward || key == ReaderKey::Backward) {
        if (menuOpen_) return;   // the menu covers the zones
        if (key == ReaderKey::Forward) jumpToPlus();
        else jumpToReduction();
        return;
    }
    if (ScreenInput::isRepeat(event)) return;
    switch (key) {
    case ReaderKey::Menu:
        if (menuOpen_) cancelToTempPop();
        else jumpToTempPop();
        break;
    case ReaderKey::FontLarger: stepFontByKey(true); break;
    case ReaderKey::FontSmaller: stepFontByKey(false); break;
    case ReaderKey::Night: toggleNightByKey(); break;
    default: break;
    }
}

void BookChapter::onKeyReleased(e2d::EventKeyboard::KeyCode code, e2d::Event*) {
    if (ScreenInput::isBack(code)) {
        if (!menuOpen_) {
            if (!promptOpen_) jumpToBookSelf();
            else cancelToPromptPop();
        } else if (!promptOpen_) {
            cancelToTempPop();
        }
    } else if (ScreenInput::isMenu(code)) {
        if (!menuOpen_) jumpToTempPop();
    }
}

// As the font panel's A+ / A-: through the panel when it is open, so its display follows
// (the panel lays the page out 0.18 s later, while the menu keeps the page from turning).
void BookChapter::stepFontByKey(bool larger) {
    e2d::Node* menu = getChildByName(kMenu);
    if (auto* panel = dynamic_cast<ReadPop*>(menu ? menu->getChildByName("ThemePop@OtherPop") : nullptr)) {
        if (larger) panel->jumpToFontPlus(nullptr);
        else panel->jumpToFontSub(nullptr);
        return;
    }
    std::string refusal = ReadPop::stepFontSize(larger);
    if (!refusal.empty()) toast_.request(refusal);
    else refreshOfFont();   // at once: a turn right after it must not start from the old layout
}

// As the menu's day/night item: through the menu when it is open, so its items follow.
void BookChapter::toggleNightByKey() {
    bool night = SQLStaff::get_staff_backModel();
    if (auto* menu = dynamic_cast<ThemePop*>(getChildByName(kMenu))) {
        if (night) menu->jumpToDay(nullptr);
        else menu->jumpToNight(nullptr);
        return;
    }
    SQLStaff::update_staff_nightModel(!night);
    refreshOfBack();
}

// ---- Turns -----------------------------------------------------------------------------

void BookChapter::replaceWithTurn(const std::vector<std::string>& paragraphs, bool forward) {
    ScreenNavigation::replace(create_bookchapter_scene(bookID_, paragraphs), turnMove(forward));
}

void BookChapter::jumpToPlus() {
    if (!hasNext_) {
        jumpToPromptPop();
        return;
    }
    draw_bookchapter_Plus();   // what the lay-ahead has not done yet
    savePlace(nextSection_, nextPage_, nextParagraph_, nextCouple_, nextParagraphs_);
    replaceWithTurn(nextParagraphs_, true);
}

void BookChapter::jumpToReduction() {
    if (!hasPrevious_) return;
    draw_bookchapter_Reduction();
    savePlace(previousSection_, previousPage_, previousParagraph_, previousCouple_, previousParagraphs_);
    replaceWithTurn(previousParagraphs_, false);
}

void BookChapter::adjustScrollView(float dx) {
    if (dx < 0) jumpToPlus();
    else if (dx > 0) jumpToReduction();
}

// ---- Menu and prompt -------------------------------------------------------------------

void BookChapter::jumpToTempPop() {
    if (menuOpen_) return;
    AdsProtocol::hide_Banner();
    PopupHost::open(this, ThemePop::create_temePop_node(), kMenu, menuOpen_, 4);
}

void BookChapter::cancelOfTempPop() {
    PopupHost::close(this, kMenu, menuOpen_);
    if (auto* background = dynamic_cast<ChapterPop*>(getChildByName(kBackground)))
        background->draw_chapterPop_refresh();
}

void BookChapter::cancelToTempPop() {
    cancelOfTempPop();
    ReaderBanner::show(false);
    // A font or format chosen just before the menu closed has dropped its refresh: the page
    // shown must not keep the old layout.
    const ChapterMetrics& now = ReadingStyle::metrics();
    if (!(now.pageStyle() == m_.pageStyle()) || now.script != m_.script) relayout();
}

void BookChapter::jumpToPromptPop() {
    if (promptOpen_) return;
    AdsProtocol::hide_Banner();
    PopupHost::open(this, PromptPop::create_promptPop_node(), kPrompt, promptOpen_, 4);
}

void BookChapter::cancelOfPromptPop() { PopupHost::close(this, kPrompt, promptOpen_); }

void BookChapter::cancelToPromptPop() {
    cancelOfPromptPop();
    ReaderBanner::show(false);
}

// ---- Leaving ---------------------------------------------------------------------------

void BookChapter::jumpToBookSelf() {
    AdsProtocol::hide_Banner();
    ScreenNavigation::back(ScreenTable::scene(Screen::Shelf));
}

void BookChapter::jumpToCatalog() {
    AdsProtocol::hide_Banner();
    ScreenNavigation::forward(BookCatalog::create_bookcatalog_scene(bookID_, section_));
}

void BookChapter::jumpToBookType() {
    AdsProtocol::hide_Banner();
    ScreenNavigation::forward(ScreenTable::scene(Screen::Typefaces));
}

void BookChapter::jumpToRecommend() { ScreenNavigation::forward(ScreenTable::scene(Screen::Recommend)); }

// ---- Refreshes -------------------------------------------------------------------------

void BookChapter::refreshOfBack() {
    if (auto* background = dynamic_cast<ChapterPop*>(getChildByName(kBackground)))
        background->draw_chapterPop_refresh();
    e2d::Color3B colour = BookProtocol::TypeFace_Chapter_Color3B();
    m_.bodyColor = m_.topColor = colour;
    if (e2d::Node* left = getChildByName(kTopLeft)) left->setColor(colour);
    if (e2d::Node* right = getChildByName(kTopRight)) right->setColor(colour);
    if (auto* status = dynamic_cast<ReaderStatusLine*>(getChildByName(ReaderStatusLine::kName)))
        status->recolour(colour);
    ReaderBanner::restyle();
    if (!textArea_) return;
    for (size_t k = 0; k < records_.size(); ++k) {
        char name[48];
        std::snprintf(name, sizeof name, "BookChapter@%zu", k);
        if (e2d::Node* line = textArea_->getChildByName(name)) line->setColor(colour);
    }
}

void BookChapter::relayout() {
    // The first character on screen, found in the layout the page was drawn in.
    if (!anchored_) {
        anchorParagraph_ = paragraph_;
        anchorOffset_ = 0;
        if (paragraph_ >= 0 && static_cast<size_t>(paragraph_) < paragraphs_.size())
            anchorOffset_ = Paginator::characterOfLine(paragraphs_[paragraph_], m_.pageStyle(), couple_);
        anchored_ = true;
    }
    paragraph_ = anchorParagraph_;
    couple_ = 0;
    charOffset_ = anchorOffset_;
    if (textArea_) removeChild(textArea_);
    textArea_ = nullptr;
    removeChildByName(kTopLeft);
    removeChildByName(kTopRight);
    Script shown = m_.script;
    draw_bookchapter_interval();
    // Another script: the chapter is read again in it. The anchor above holds, since a
    // conversion keeps every character where it was.
    if (m_.script != shown) paragraphs_ = ChapterPage::paragraphs(bookID_, section_, m_);
    ChapterPage::paginate(bookID_, section_, paragraphs_, m_);
    locatePage(true);
    draw_bookchapter_tiled();
    draw_bookchapter_event();
    draw_bookchapter_TopOfLeft();
    draw_bookchapter_TopOfRight();
    draw_bookchapter_showPage();
    draw_bookchapter_Tchapter();
}

void BookChapter::refreshOfFont() { relayout(); }

void BookChapter::refreshOfFromat() { relayout(); }

void BookChapter::adjustOfBrightness() {
    if (auto* overlay = dynamic_cast<AdjustPop*>(getChildByName(kAdjust))) overlay->adjustOfBrightness();
    ReaderBanner::restyle();
}
