// The application object: the two start-up phases and the seeding and install steps.
#include "app/ReaderApplication.h"

#include "app/DataFolder.h"
#include "engine/BookProtocol.h"
#include "engine2d/Director.h"
#include "engine2d/GLView.h"
#include "engine2d/Scene.h"
#include "library/TxtImport.h"
#include "platform/AdsProtocol.h"
#include "platform/AppProtocol.h"
#include "platform/ShareProtocol.h"
#include "reader/BookChapter.h"
#include "shelf/BookSelf.h"
#include "shelf/BookType.h"
#include "shelf/ShelfImport.h"
#include "shelf/TypeLinkPop.h"
#include "storage/PathRule.h"
#include "storage/SQLAccess.h"
#include "storage/SQLBack.h"
#include "storage/SQLBook.h"
#include "storage/SQLDefault.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLType.h"
#include "storage/SQLUpgrade.h"
#include "store/BookRecommend.h"
#include "store/BookSearch.h"
#include "store/StoreLinkPop.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenTable.h"

namespace {

using e2d::textOf;

std::string importFailedMessage(const std::string& name) { return "《" + name + "》导入失败，已移除"; }

}   // namespace

ReaderApplication::~ReaderApplication() { ShelfImport::stop(); }

bool ReaderApplication::applicationDidFinishLaunching() {
    e2d::Director* director = e2d::Director::getInstance();
    if (!director->getOpenGLView()) {
        if (e2d::GLView* view = e2d::GLView::create("com.tavrelo.Folivra")) director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    if (e2d::GLView* view = director->getOpenGLView()) {
        e2d::Size frame = view->getFrameSize();
        view->setDesignResolutionSize(frame.width, frame.height, e2d::ResolutionPolicy::SHOW_ALL);
    }
    runInstallPhase();
    registerScreens();
    init_Game_Resources();
    ShareProtocol::init_register();
    AdsProtocol::init_Banner();
    AdsProtocol::hide_Banner();   // the reading screens show it
    director->runWithScene(BookSelf::create_bookSelf_scene());
    return true;
}

void ReaderApplication::registerScreens() {
    ScreenTable::add(Screen::Shelf, [](const std::string&) { return BookSelf::create_bookSelf_scene(); });
    ScreenTable::add(Screen::Reading,
                     [](const std::string& bookID) { return BookChapter::create_bookchapter_scene(bookID); });
    ScreenTable::add(Screen::Typefaces, [](const std::string&) { return BookType::create_bookType_scene(); });
    ScreenTable::add(Screen::Recommend, [](const std::string&) { return BookRecommend::create_bookRecommend_scene(); });
    ScreenTable::add(Screen::Search, [](const std::string&) { return BookSearch::create_bookSearch_scene(); });
    ScreenInput::setSearchShortcut(&BookSearch::openFromShortcut);
}

void ReaderApplication::applicationDidEnterBackground() { e2d::Director::getInstance()->stopAnimation(); }

void ReaderApplication::applicationWillEnterForeground() { e2d::Director::getInstance()->startAnimation(); }

void ReaderApplication::initGLContextAttrs() {
    e2d::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
    runFilePhase();
}

void ReaderApplication::runFilePhase() {
    bool rebuilt = DataFolder::checkBeforeCopies();
    SQLProtocol::FileUtils_sqlData();
    SQLUpgrade::upgrade_working_database();   // a database from an earlier version gains the newer columns
    init_Game_DefaultTypface();
    init_Game_DefaultBook();
    init_Game_DefaultBack();
    if (rebuilt && SQLAccess::usable(SQLProtocol::FileUtils_sqlite_Write(), "susbook")) {
        DataFolder::restoreBooks();
        ShareProtocol::toast(DataFolder::kRebuilt);
    }
}

void ReaderApplication::runInstallPhase() {
    TxtImport::removeLeftovers();   // what text imports cut off by a kill left behind
    init_Game_DefaultData();
    init_Game_BookFinish();
    init_Game_StoreFinish();
    init_Game_TypeFinish();
    AppProtocol::TypeFace_path();   // unpacks the default typeface on the first run
    AppProtocol::SkipAtURL();
    // The seed database and the default books' databases are done with, and every write of the
    // start is folded back into its file: the session opens again only what it reads.
    SQLAccess::closeConnections();
}

void ReaderApplication::init_Game_DefaultTypface() {
    e2d::VariantList seed, missing;
    SQLType::get_type_readModel(seed);
    for (const e2d::Variant& row : seed)
        if (!SQLType::get_type_model(textOf(row, "name"))) missing.push_back(row);   // present rows keep their state
    if (!missing.empty()) SQLType::insert_type_models(missing);
}

void ReaderApplication::init_Game_DefaultBook() {
    e2d::VariantList seed, missing;
    SQLDefault::get_default_readModel(seed);
    for (const e2d::Variant& row : seed)
        if (!SQLDefault::get_default_model(textOf(row, "defaultID"))) missing.push_back(row);
    if (!missing.empty()) SQLDefault::insert_default_models(missing, SQLProtocol::getCurrentTime());
}

void ReaderApplication::init_Game_DefaultBack() {
    e2d::VariantList seed, working;
    // A seed that cannot be read (or holds no background) says nothing about the working rows:
    // they stay, rather than all being deleted for a count of 0.
    if (!SQLBack::get_back_readModel(seed)) return;
    SQLBack::get_back_writeModel(working);
    if (seed.size() == working.size()) return;   // the user's choice stays
    // The seed rows replace the working ones in one transaction: a failure leaves them as they
    // were (never doubled, never half copied), and the next start tries again.
    SQLBack::replace_back_models(seed);
}

void ReaderApplication::init_Game_DefaultData() {
    SQLProtocol::HeldClock oneStamp;   // the books of one start share their time stamps
    e2d::VariantList books;
    SQLDefault::get_default_writeModel(books);
    for (const e2d::Variant& row : books) {
        std::string defaultID = textOf(row, "defaultID");
        std::string bookname = textOf(row, "bookname");
        std::string shelfID;
        bool finished = false;
        if (SQLBook::check_book_storename(textOf(row, "storename"), shelfID, finished)) {
            // A book of that name from the store keeps its place and the default is never installed.
            if (shelfID != defaultID) continue;
            // The shelf row is this default book's own, left by a start that was cut off:
            // finish the marking, or resume the install where it stopped.
            if (finished) {
                SQLProtocol::FileUtils_RemoveOfFile(SQLProtocol::FileUtils_CreateOfDirectory() + bookname);
                SQLDefault::update_default_model(defaultID);
                continue;
            }
        } else {
            std::string now = SQLProtocol::getCurrentTime();
            if (!SQLBook::insert_book_model(defaultID, textOf(row, "name"), textOf(row, "author"), textOf(row, "size"),
                                            textOf(row, "profile"), textOf(row, "category"), textOf(row, "storename"),
                                            textOf(row, "storesprite"), textOf(row, "storelink"), now, false, bookname,
                                            "", now))
                continue;
        }
        SQLProtocol::checkpoint("shelf-row");
        SQLProtocol::FileUtils_fileExist(textOf(row, "booklink"), bookname);
        SQLProtocol::checkpoint("package-copy");
        SQLBook::update_book_storefinish(defaultID);
        SQLProtocol::checkpoint("stored");
        if (BookProtocol::FileUtils_BookOfZipToJson(defaultID, bookname)) SQLDefault::update_default_model(defaultID);
    }
}

// Stored store books that were never unpacked are unpacked now. One that fails (a damaged or
// hostile package, or one whose package is gone) is removed with its row, directory and
// package, so no start tries it again, and the shelf says so once. A row that cannot be
// deleted keeps its files and is tried again at the next start.
void ReaderApplication::init_Game_BookFinish() {
    e2d::VariantList books;
    SQLBook::get_book_book_finish(books);
    for (const e2d::Variant& row : books) {
        std::string bookID = textOf(row, "bookID"), bookname = textOf(row, "bookname");
        if (BookProtocol::FileUtils_BookOfZipToJson(bookID, bookname)) continue;
        if (!SQLBook::del_book_bookself(bookID)) continue;
        if (PathRule::isPlainName(bookID)) SQLProtocol::FileUtils_RemoveOfDirectory(bookID);
        if (PathRule::isPlainName(bookname))
            SQLProtocol::FileUtils_RemoveOfFile(SQLProtocol::FileUtils_CreateOfDirectory() + bookname);
        ShareProtocol::toast(importFailedMessage(textOf(row, "name")));
    }
}

// Store books whose package never arrived are fetched again, each by a download node of its
// own that no scene holds (its request keeps it alive); failures remove the row and toast. A
// row that cannot be fetched at all (its names would reach outside the package directory) is
// removed the same way, so it never shows as downloading with nothing to resume.
void ReaderApplication::init_Game_StoreFinish() {
    e2d::VariantList books;
    SQLBook::get_book_store_finish(books);
    for (const e2d::Variant& row : books) {
        std::string bookID = textOf(row, "bookID");
        if (StoreLinkPop::create_storeLinkPop_node(bookID, textOf(row, "storelink"), textOf(row, "bookname"))) continue;
        if (SQLBook::del_book_bookself(bookID)) ShareProtocol::toast(StoreLinkPop::kDownloadFailed);
    }
}

// Typefaces whose download was requested but never installed: fetch and unpack again.
void ReaderApplication::init_Game_TypeFinish() {
    e2d::VariantList rows;
    SQLType::get_type_downfinish(rows);
    for (const e2d::Variant& row : rows)
        TypeLinkPop::create_typeLinkPop_node(e2d::Variant(textOf(row, "ID")).asInt(), textOf(row, "typelink"),
                                             textOf(row, "typeface"));
}

void ReaderApplication::init_Game_Resources() {
    for (const auto& family : AppProtocol::SpriteFrame_families())
        AppProtocol::SpriteFrame_addSprite(family[0], family[1], family[2]);
}
