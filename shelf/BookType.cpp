// The typeface screen.
#include "shelf/BookType.h"

#include "shelf/TypeFacePop.h"
#include "storage/SQLRecord.h"
#include "ui/AdjustPop.h"
#include "ui/CurrentInstance.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"
#include "ui/ScreenTable.h"
#include "ui/UiElements.h"

e2d::Scene* BookType::create_bookType_scene() { return ScreenFactory::scene(init_bookType_scene()); }

BookType* BookType::init_bookType_scene() {
    return ScreenFactory::create<BookType>([](BookType* screen) { return screen->init_bookType(); });
}

BookType* BookType::create_bookType_static() { return CurrentInstance<BookType>::get(); }

BookType::~BookType() { CurrentInstance<BookType>::clear(this); }

// Builds the frame of the screen with a placeholder instead of the table. The metrics must precede
// the strip, the bars and the content area, which take their sizes from them; the head bar must
// exist before its two buttons are added.
bool BookType::init_bookType() {
    if (!Layer::init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    CurrentInstance<BookType>::set(this);
    draw_booktype_scene();
    draw_booktype_adjust();
    draw_booktype_interval();
    draw_booktype_statusBar();
    draw_booktype_head();
    draw_booktype_return();
    draw_booktype_typeName();
    draw_booktype_tiled();
    draw_booktype_Wifi();
    return true;
}

void BookType::draw_booktype_scene() { ScreenLayout::addBackground(this); }

void BookType::draw_booktype_adjust() {
    AdjustPop* adjust = AdjustPop::create_adjustPop_node();
    if (!adjust) return;
    adjust->setName("BookType@AdjustPop");
    // Anchoring at the lower left corner makes the overlay's position its origin.
    adjust->setAnchorPoint(e2d::Vec2(0, 0));
    // The high z order keeps the overlay above everything added later with the default order,
    // although it is created second.
    addChild(adjust, 999);
}

void BookType::draw_booktype_interval() { m_ = ScreenMetrics::compute(cache_); }

void BookType::draw_booktype_statusBar() { ScreenLayout::addStatusStrip(this, m_); }

void BookType::draw_booktype_head() { head_ = ScreenLayout::addHeadBar(this, m_); }

// The return button, the title and the Back key all end in jumpToBookChapter(), so a change there
// affects the three of them.
void BookType::draw_booktype_return() {
    ScreenLayout::addReturnButton(head_, m_, [this](e2d::Ref*) { jumpToBookChapter(); });
}

void BookType::draw_booktype_typeName() {
    ScreenLayout::addTitleButton(head_, m_, TypefaceFrames::kTitle, [this](e2d::Ref*) { jumpToBookChapter(); });
}

void BookType::draw_booktype_tiled() {
    // The content area reaches up to the head bar: there is no bottom bar on this screen.
    content_ = UiElements::layer(m_.visW, m_.headY, 0, 0);
    if (content_) addChild(content_);
}

void BookType::draw_booktype_Wifi() { ScreenLayout::showPlaceholder(content_); }

// Removing all children also clears the placeholder, so the first call turns the waiting screen
// into the table and a further call replaces the table. If the table cannot be created, the area
// stays empty.
void BookType::draw_booktype_vector(bool flag) {
    if (!content_) return;
    content_->removeAllChildren();
    if (TypeFacePop* table = TypeFacePop::create_typeFacePop_node(flag, m_.headY)) content_->addChild(table);
}

void BookType::bookType_onKey_event() {
    ScreenInput::installKeyReleased(this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event*) {
        if (ScreenInput::isBack(code)) jumpToBookChapter();
    });
}

void BookType::draw_booktype_event() { ScreenInput::installSwallowingTouch(this); }

// The table replaces the placeholder only after the transition has finished, and the listeners
// follow it, so Back has no effect here during the slide.
void BookType::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    draw_booktype_vector(false);
    bookType_onKey_event();
    draw_booktype_event();
}

void BookType::jumpToBookChapter() {
    std::string bookID;
    // Fills bookID through a reference: this screen does not keep the book itself but asks the
    // reading record for it when leaving.
    SQLRecord::get_record_model(bookID);
    ScreenNavigation::back(ScreenTable::scene(Screen::Reading, bookID));
}
