// BookSelf: the bookshelf, the home screen. A head bar (menu button, shelf title, search and
// store buttons), the shelf list (BookPop) and the bottom menu bar (InstallPop). From here a
// book is opened, the store, search, about screen and sharing are reached, text files are
// imported (the import entry, the menu button and the title open the choice "BookSelf@ImportPop":
// the file browser or the store), books are marked and deleted in manage mode, and the
// application is left through the quit dialog.
//
// Node names: "BookSelf@WIFI" (placeholder until the entry transition has finished),
// "BookSelf@BookSelf" (the list's container), "BookSelf@InstallPop" (the bar's container),
// "BookSelf@Check" (select-all box in the head bar), "BookSelf@ManagePop", "BookSelf@QuitPop",
// "BookSelf@ImportPop".
// The delete marks live in the database (susbook.bookdelete); entering and leaving manage
// mode clears them.
#pragma once
#include <string>

#include "engine2d/EventKeyboard.h"
#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Scene.h"
#include "ui/ScreenMetrics.h"

namespace e2d {
class SpriteFrameCache;
class Ref;
}   // namespace e2d
class ScreenFactory;

class BookSelf : public e2d::Layer {
public:
    // ---- Recipe --------------------------------------------------------------------------
    static e2d::Scene* create_bookSelf_scene();   // a scene holding a new shelf
    static BookSelf* init_bookSelf_scene();       // the object factory; nullptr on failure
    static BookSelf* create_bookSelf_static();    // the latest initialised shelf
    bool init_bookSelf();

    // ---- Construction steps, in this order ---------------------------------------------
    void draw_bookself_scene();      // background
    void draw_bookself_interval();   // metrics
    void draw_bookself_statusBar();
    void draw_bookself_title();      // head bar layer
    void draw_bookself_head();       // head bar picture
    void draw_bookself_menu();       // "book_002.png" -> jumpToInstall
    void draw_bookself_name();       // "book_004.png" -> jumpToInstall
    void draw_bookself_search();     // "book_005.png" -> jumpToSearch
    void draw_bookself_store();      // "book_007.png" -> jumpToStore
    void draw_bookself_Wifi();       // placeholder "BookSelf@WIFI"
    void draw_bookself_bookmenu();   // "BookSelf@InstallPop" with the five-entry bar
    // After the entry transition: the list, then the listeners.
    void draw_bookself_bookself();   // "BookSelf@BookSelf" with the normal list
    void draw_bookself_event();      // swallowing touch listener
    void BookSelf_onKey_event();     // key-released listener
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(e2d::EventKeyboard::KeyCode code, e2d::Event* event);

    // ---- Manage mode ---------------------------------------------------------------------
    void draw_bookself_check_01();     // "BookSelf@Check", unticked: "book_015.png" -> jumpToClick
    void draw_bookself_check_02();     // "BookSelf@Check", ticked: "book_017.png" -> jumpToComplete
    void draw_bookself_cancel();       // "book_016.png" -> jumpToCancel
    void draw_bookself_bookname();     // manage title "book_008.png"
    void draw_bookself_bookmanage();   // "BookSelf@BookSelf" with the manage list
    void draw_bookself_delete();       // "BookSelf@InstallPop" with the delete bar

    // ---- Actions (buttons, pop-ups through create_bookSelf_static(), the Back key) ------
    void jumpToRead(const std::string& bookID);           // read mark, reading scene
    void jumpToStore(e2d::Ref* sender = nullptr);         // recommended books (when the store exists)
    void jumpToSearch(e2d::Ref* sender = nullptr);        // search screen (when the store exists)
    void jumpToAbout(e2d::Ref* sender = nullptr);         // about screen
    void jumpToShare(e2d::Ref* sender = nullptr);         // share to a random platform of 1..4
    void jumpToManage(e2d::Ref* sender = nullptr);        // enters manage mode
    void jumpToClick(e2d::Ref* sender = nullptr);         // marks every book
    void jumpToComplete(e2d::Ref* sender = nullptr);      // unmarks every book
    void jumpToCancel(e2d::Ref* sender = nullptr);        // leaves manage mode
    void jumpToManageOfDel(e2d::Ref* sender = nullptr);   // delete dialog when a book is marked
    void cancelToManageOfDel();                           // closes the delete dialog
    void jumpToManageOfDelOK();                           // leaves manage mode, list re-read
    void jumpToQuit();                                    // opens the quit dialog
    void cancelToQuit();                                  // closes the quit dialog
    void cancelToInstance();                              // unloads the sheets, ends the director
    void remove_Game_Resources();                         // unloads the nine sheet families
    void jumpToInstall(e2d::Ref* sender = nullptr);       // opens the import choice
    void cancelToInstall();                               // closes the import choice
    void jumpToLocal();                                   // closes it, opens the file browser

    // ---- State -------------------------------------------------------------------------
    bool isManageMode() const { return manage_; }
    bool isManageDialogOpen() const { return manageDialog_; }
    bool isQuitDialogOpen() const { return quitDialog_; }
    bool isImportChoiceOpen() const { return importChoice_; }

protected:
    BookSelf() = default;
    ~BookSelf() override;
    friend class ScreenFactory;

private:
    void addShelfList(bool manage);   // "BookSelf@BookSelf" holding a BookPop
    void addBar(bool normal);         // "BookSelf@InstallPop" holding an InstallPop

    e2d::SpriteFrameCache* cache_ = nullptr;
    e2d::LayerColor* head_ = nullptr;   // owned by the tree
    bool manage_ = false, manageDialog_ = false, quitDialog_ = false, importChoice_ = false;

    // Metrics: the standard ones (with the bottom bar), then the shelf's own.
    ScreenMetrics m_;
    float buttonWidth_ = 0, nameWidth_ = 0, nameX_ = 0, manageTitleX_ = 0;
    float storeX_ = 0, searchX_ = 0, barHeight_ = 0, shelfHeight_ = 0, shelfY_ = 0;
    float checkWidth_ = 0, cancelX_ = 0;
};
