// The catalog screen.
#include "reader/BookCatalog.h"

#include "engine/BookProtocol.h"
#include "engine2d/Label.h"
#include "engine2d/MenuItemSprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/AppProtocol.h"
#include "reader/BookChapter.h"
#include "reader/CatalogPop.h"
#include "storage/SQLBook.h"
#include "storage/SQLRecord.h"
#include "ui/CurrentInstance.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"
#include "ui/UiElements.h"

e2d::Scene* BookCatalog::create_bookcatalog_scene(const std::string& bookID, int section) {
    return ScreenFactory::scene(init_bookCatalog_scene(bookID, section));
}

BookCatalog* BookCatalog::init_bookCatalog_scene(const std::string& bookID, int section) {
    return ScreenFactory::create<BookCatalog>([&](BookCatalog* s) { return s->init_bookCatalog(bookID, section); });
}

BookCatalog* BookCatalog::create_bookcatalog_static() { return CurrentInstance<BookCatalog>::get(); }

BookCatalog::~BookCatalog() { CurrentInstance<BookCatalog>::clear(this); }

// The order of the steps matters: the interval step fills m_ and nameWidth_, which the later ones
// measure with, and the head step sets head_, which the return button and the name are added to.
// The list itself waits for the end of the entry transition.
bool BookCatalog::init_bookCatalog(const std::string& bookID, int section) {
    if (!Layer::init()) return false;
    CurrentInstance<BookCatalog>::set(this);
    cache_ = e2d::SpriteFrameCache::getInstance();
    bookID_ = bookID;
    section_ = section;
    draw_bookcatalog_scene();
    draw_bookcatalog_interval();
    draw_bookcatalog_statusBar();
    draw_bookcatalog_head();
    draw_bookcatalog_return();
    draw_bookcatalog_bookName();
    draw_bookcatalog_catalog();
    draw_bookcatalog_Wifi();
    return true;
}

// Until this runs the screen shows only the placeholder and has no key or touch listeners of its
// own, so Back does nothing here during the transition.
void BookCatalog::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    draw_bookcatalog_table();
    bookCatalog_onKey_event();
    draw_bookcatalog_event();
}

void BookCatalog::draw_bookcatalog_scene() { ScreenLayout::addBackground(this); }

void BookCatalog::draw_bookcatalog_interval() {
    m_ = ScreenMetrics::compute(cache_, false);
    m_.contentHeight = m_.headY;   // no bottom bar: the list runs to the bottom edge
    const float margin = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kMargin);
    // Room for the name beside the return button and three margins: with a visible width of 640, a
    // margin of 20 and a button of 80, 640 - 60 - 80 leaves 500.
    nameWidth_ = m_.visW - 3 * margin - m_.returnWidth;
}

void BookCatalog::draw_bookcatalog_statusBar() { ScreenLayout::addStatusStrip(this, m_); }

void BookCatalog::draw_bookcatalog_head() { head_ = ScreenLayout::addHeadBar(this, m_); }

void BookCatalog::draw_bookcatalog_return() {
    if (head_) ScreenLayout::addReturnButton(head_, m_, [this](e2d::Ref* sender) { jumpToBookChapter(sender); });
}

void BookCatalog::draw_bookcatalog_bookName() {
    if (!head_) return;
    // rowSize is filled only because the call asks for it; the name needs just the font, its size
    // and the colour.
    float nameSize = 0, rowSize = 0;
    e2d::Color3B colour;
    std::string font = BookProtocol::TypeFace_catalog_model(nameSize, rowSize, colour);
    // Called without a colour, this overload gives a number measured from one sample character,
    // which the cut below takes; with a colour, as further down, it builds the label.
    float K = BookProtocol::FileUtils_BookOfTTF("阅", font, nameSize);
    std::string name;
    SQLBook::get_book_name(bookID_, name);
    // Converted before the cut, so that the cut works on the very characters that will be shown.
    name = ChineseScript::convert(name, BookProtocol::TypeFace_Script());
    std::string cut = BookProtocol::FileUtils_BookOfCutToChapter(name, font, nameSize, K, nameWidth_,
                                                                 BookProtocol::TypeFace_Kinsoku());
    e2d::Label* label = BookProtocol::FileUtils_BookOfTTF(cut, font, nameSize, colour);
    if (!label) return;
    float width = label->getContentSize().width;
    // The layer is exactly as wide as the cut name and centred in the bar: a name of 300 on a
    // width of 640 starts at x = 170.
    e2d::LayerColor* layer = UiElements::layer(width, m_.headHeight, (m_.visW - width) / 2, 0);
    if (!layer) return;
    label->setAnchorPoint(e2d::Vec2(0, 0.5f));
    label->setNormalizedPosition(e2d::Vec2(0, 0.5f));
    layer->addChild(label);
    // The whole title is an invisible button back to the reader.
    e2d::Sprite* normal = UiElements::sprite(DefaultFrames::kBand);
    e2d::Sprite* selected = UiElements::sprite(DefaultFrames::kBand);
    // A name of no width gets no button, as it would be scaled to nothing.
    if (normal && selected && width > 0) {
        normal->setOpacity(0);
        selected->setOpacity(0);
        auto* item =
            e2d::MenuItemSprite::create(normal, selected, [this](e2d::Ref* sender) { jumpToBookChapter(sender); });
        const e2d::Size& own = normal->getContentSize();
        if (item && own.width > 0 && own.height > 0) {
            // Stretches the band picture over the whole name and the full height of the bar: a
            // picture 32 wide under a name of 320 is scaled by 10. The check above keeps the
            // divisions from meeting a zero size.
            item->setScale(width / own.width, m_.headHeight / own.height);
            if (e2d::Menu* menu = e2d::Menu::create(item)) layer->addChild(menu);
        }
    }
    head_->addChild(layer);
}

void BookCatalog::draw_bookcatalog_catalog() {
    content_ = UiElements::layer(m_.visW, m_.contentHeight, 0, 0);
    if (!content_) return;
    addChild(content_);
    ScreenLayout::showPlaceholder(content_);
}

void BookCatalog::draw_bookcatalog_Wifi() { ScreenLayout::showPlaceholder(content_); }

void BookCatalog::draw_bookcatalog_table() {
    if (!content_) return;
    // Clears the placeholder, and on a later call the previous list, so that lists never pile up.
    // If the new list can't be created, the area stays empty.
    content_->removeAllChildren();
    CatalogPop* list = CatalogPop::create_catalogPop_node(bookID_, section_, m_.contentHeight);
    if (!list) return;
    list->setAnchorPoint(e2d::Vec2(0, 0));
    list->setPosition(0, 0);
    content_->addChild(list);
}

void BookCatalog::bookCatalog_onKey_event() {
    ScreenInput::installKeyReleased(this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event*) {
        if (ScreenInput::isBack(code)) jumpToBookChapter();
    });
}

void BookCatalog::draw_bookcatalog_event() { ScreenInput::installSwallowingTouch(this); }

void BookCatalog::jumpToBookChapter() {
    // The call gets a copy, so bookID_ keeps its value whatever happens to the argument. No
    // position is passed on: the reader loads section, page and paragraph from the record when it
    // is initialised.
    std::string bookID = bookID_;
    SQLRecord::get_record_model(bookID);
    ScreenNavigation::forward(BookChapter::create_bookchapter_scene(bookID));
}
