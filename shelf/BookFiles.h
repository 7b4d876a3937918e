// BookFiles: the import's file browser, opened by the shelf's import choice ("本地导入"). Below
// the head bar (return button, title "book_024.png") a strip shows the current folder's path
// ("~" for the home folder; cut at the front with "…" when it is too long), and the list of
// the folder (FolderPop) fills the rest. It starts in the folder it showed last (the setting
// susstaff.importfolder), else the XDG Documents or Downloads folder, else home. Opening a
// folder that cannot be read toasts why and changes nothing; touching a text file imports it
// (ShelfImport: the progress panel, then the book opens, or a toast says why not). The return
// button and Back lead to the shelf.
//
// Construction order: background, metrics, status strip, head bar, return button, title, path
// strip, content area, placeholder. The list and the listeners come once the entry transition
// has finished.
//
// Node names: "BookFiles@Path" (the path label).
#pragma once
#include <string>

#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Scene.h"
#include "ui/ScreenMetrics.h"
#include "ui/ScreenToast.h"

namespace e2d {
class Label;
class SpriteFrameCache;
}   // namespace e2d
class ScreenFactory;

class BookFiles : public e2d::Layer {
public:
    static e2d::Scene* create_bookFiles_scene();   // the screen in a fresh scene
    static BookFiles* init_bookFiles_scene();      // object factory; nullptr on failure
    static BookFiles* create_bookFiles_static();   // the latest initialised instance
    bool init_bookFiles();

    void draw_bookfiles_scene();      // background
    void draw_bookfiles_interval();   // standard metrics, the path strip and the list height
    void draw_bookfiles_statusBar();
    void draw_bookfiles_head();
    void draw_bookfiles_return();   // "default_008.png" -> jumpToBookSelf
    void draw_bookfiles_name();     // title "book_024.png"
    void draw_bookfiles_path();     // the path strip
    void draw_bookfiles_tiled();    // content area
    void draw_bookfiles_Wifi();     // placeholder in the content area
    void bookFiles_onKey_event();   // keyboard listener: Back -> jumpToBookSelf
    void draw_bookfiles_event();    // swallowing touch listener
    void onEnterTransitionDidFinish() override;

    // Shows the folder: its path and list, and keeps it as the folder to start in. False (a
    // toast says why, nothing changes) when it cannot be read.
    bool jumpToFolder(const std::string& folder);
    void jumpToImport(const std::string& file);   // imports the file (ShelfImport)
    void jumpToBookSelf();                        // the shelf, sliding in from the left

    const std::string& folder() const { return folder_; }   // "" until the first folder is shown

    ~BookFiles() override;   // forgets itself as the current instance

protected:
    BookFiles() = default;
    friend class ScreenFactory;

private:
    e2d::SpriteFrameCache* cache_ = nullptr;
    ScreenMetrics m_;
    float pathHeight_ = 0, listHeight_ = 0, g_ = 0;
    e2d::LayerColor* head_ = nullptr;      // owned by the tree
    e2d::LayerColor* content_ = nullptr;   // owned by the tree
    e2d::Label* path_ = nullptr;           // owned by the tree
    std::string folder_;
    ScreenToast toast_{this, "BookFiles@toast"};
};
