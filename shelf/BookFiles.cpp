// The import's file browser.
#include "shelf/BookFiles.h"

#include "engine/BookProtocol.h"
#include "engine2d/Label.h"
#include "engine2d/SpriteFrameCache.h"
#include "library/TxtFolder.h"
#include "platform/AppProtocol.h"
#include "shelf/BookSelf.h"
#include "shelf/FolderPop.h"
#include "shelf/ShelfImport.h"
#include "storage/SQLStaff.h"
#include "ui/CurrentInstance.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenNavigation.h"
#include "ui/TextFit.h"
#include "ui/UiElements.h"

// Lets the user walk through folders and pick a text file to import. The screen is made in two
// stages: init_bookFiles draws the fixed frame with an empty path label and a placeholder, and
// onEnterTransitionDidFinish shows the first folder and installs the listeners. From then on
// jumpToFolder is the one place that changes the folder, the stored setting, the path label and
// the list together.
e2d::Scene* BookFiles::create_bookFiles_scene() { return ScreenFactory::scene(init_bookFiles_scene()); }

BookFiles* BookFiles::init_bookFiles_scene() {
    return ScreenFactory::create<BookFiles>([](BookFiles* screen) { return screen->init_bookFiles(); });
}

BookFiles* BookFiles::create_bookFiles_static() { return CurrentInstance<BookFiles>::get(); }

BookFiles::~BookFiles() { CurrentInstance<BookFiles>::clear(this); }

bool BookFiles::init_bookFiles() {
    if (!Layer::init()) return false;
    CurrentInstance<BookFiles>::set(this);
    cache_ = e2d::SpriteFrameCache::getInstance();
    draw_bookfiles_scene();
    draw_bookfiles_interval();
    draw_bookfiles_statusBar();
    draw_bookfiles_head();
    draw_bookfiles_return();
    draw_bookfiles_name();
    draw_bookfiles_path();
    draw_bookfiles_tiled();
    draw_bookfiles_Wifi();
    return true;
}

void BookFiles::draw_bookfiles_scene() { ScreenLayout::addBackground(this); }

void BookFiles::draw_bookfiles_interval() {
    m_ = ScreenMetrics::compute(cache_, false, ShelfFrames::kFilesTitle);
    pathHeight_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, ShelfFrames::kPathHeight);
    g_ = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kMargin);
    // Serves both as the height of the list and as the bottom edge of the path strip: with headY
    // at 1700 and a strip of 80 the list covers 0 to 1620 and the strip 1620 to 1700.
    listHeight_ = m_.headY - pathHeight_;
}

void BookFiles::draw_bookfiles_statusBar() { ScreenLayout::addStatusStrip(this, m_); }

void BookFiles::draw_bookfiles_head() { head_ = ScreenLayout::addHeadBar(this, m_); }

void BookFiles::draw_bookfiles_return() {
    ScreenLayout::addReturnButton(head_, m_, [this](e2d::Ref*) { jumpToBookSelf(); });
}

void BookFiles::draw_bookfiles_name() { ScreenLayout::addTitle(head_, m_, ShelfFrames::kFilesTitle); }

// A white strip under the head bar with a line at its foot and the path label inside.
void BookFiles::draw_bookfiles_path() {
    e2d::LayerColor* strip = UiElements::layer(m_.visW, pathHeight_, 0, listHeight_);
    if (!strip) return;
    addChild(strip);
    UiElements::addFillingSprite(strip, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_f4f2ee());
    const float s = AppProtocol::SpriteFrame_getContentSize_Width(cache_, DefaultFrames::kSeparator);
    if (e2d::LayerColor* line = UiElements::layer(m_.visW, s, 0, 0)) {
        strip->addChild(line);
        UiElements::addFillingSprite(line, DefaultFrames::kLine, BookProtocol::Book_Folivra_color_cfcfcf());
    }
    float size = 0;
    e2d::Color3B colour;
    std::string font = BookProtocol::BookStore_Author_model(size, colour);
    // Created empty; jumpToFolder fills in the text. If no label can be made, path_ stays null and
    // jumpToFolder skips it.
    path_ = BookProtocol::FileUtils_BookOfTTF("", font, size, colour);
    if (!path_) return;
    path_->setName("BookFiles@Path");
    path_->setAnchorPoint(e2d::Vec2(0, 0.5f));
    path_->setPosition(1.5f * g_, pathHeight_ * 0.5f);
    strip->addChild(path_);
}

void BookFiles::draw_bookfiles_tiled() {
    content_ = UiElements::layer(m_.visW, listHeight_, 0, 0);
    if (content_) addChild(content_);
}

void BookFiles::draw_bookfiles_Wifi() { ScreenLayout::showPlaceholder(content_); }

void BookFiles::bookFiles_onKey_event() {
    ScreenInput::installKeyReleased(this, [this](e2d::EventKeyboard::KeyCode code, e2d::Event*) {
        if (ScreenInput::isBack(code)) jumpToBookSelf();
    });
}

void BookFiles::draw_bookfiles_event() { ScreenInput::installSwallowingTouch(this); }

void BookFiles::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    std::string last;
    // The result is not checked: without a stored folder, last is simply passed on as it is and
    // startFolder makes the choice.
    SQLStaff::get_staff_importfolder(last);
    // The start folder was readable a moment ago; if it went in between, the root is.
    if (!jumpToFolder(TxtFolder::startFolder(last))) jumpToFolder("/");
    bookFiles_onKey_event();
    draw_bookfiles_event();
}

bool BookFiles::jumpToFolder(const std::string& folder) {
    // The folder is read before anything is changed, so a failed read can return with the path,
    // the setting and the list still matching each other.
    TxtFolderListing listing = TxtFolder::read(folder);
    if (!listing.ok) {
        toast_.request(listing.error);
        return false;
    }
    // Takes the path reported by the listing, not the argument, so that the label and the setting
    // show the folder that was really read.
    folder_ = listing.path;
    SQLStaff::update_staff_importfolder(folder_);
    if (path_) {
        // The label starts 1.5 margins from the left and keeps the same distance on the right,
        // hence 3 * g_: a screen 1080 wide with a margin of 20 leaves 1020 for the text. Keep::End
        // preserves the tail, which names the current folder.
        path_->setString(TextFit::fit(TxtFolder::displayPath(folder_), path_->getFontFile(), path_->getFontSize(),
                                      m_.visW - 3 * g_, TextFit::Keep::End));
    }
    if (!content_) return true;
    // Clears the placeholder on the first call and the previous folder's list on later ones.
    content_->removeAllChildren();
    if (FolderPop* list = FolderPop::create_folderPop_node(listing, m_.visW, listHeight_)) content_->addChild(list);
    return true;
}

void BookFiles::jumpToImport(const std::string& file) { ShelfImport::importFiles({file}); }

void BookFiles::jumpToBookSelf() { ScreenNavigation::back(BookSelf::create_bookSelf_scene()); }
