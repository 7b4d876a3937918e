// ManagePop: the delete confirmation of the bookshelf's manage mode ("BookSelf@ManagePop"), a
// modal dialog at the bottom of the screen (the layout of ConfirmDialog) plus an invisible
// button over everything above it that cancels. Confirm deletes every marked book (rows first;
// the book's directory only when its rows went), then closes the dialog and returns the shelf
// to normal mode; cancel only closes the dialog.
#pragma once
#include "engine2d/Node.h"
#include "shelf/ConfirmDialog.h"

namespace e2d { class Ref; class SpriteFrameCache; }

class ManagePop : public e2d::Node {
public:
    static ManagePop* create_managePop_node();   // nullptr on failure
    bool init_managePop();

    void draw_managePop_layer();
    void draw_managePop_interval();
    void draw_managePop_head();       // title "quit_005.png"
    void draw_managePop_tiled();      // message "quit_006.png"
    void draw_managePop_Hline_001();
    void draw_managePop_Hline_002();
    void draw_managePop_certain();    // "quit_001.png"
    void draw_managePop_Vline();
    void draw_managePop_cancel();     // "quit_002.png"
    void draw_managePop_other();      // the area above the dialog cancels
    void managePop_touch_event();

    void jumpToCertain(e2d::Ref* sender = nullptr);
    void jumpToCancel(e2d::Ref* sender = nullptr);

    // Deletes the marked books; answers how many were removed (rows and directory).
    static int deleteMarkedBooks();

protected:
    ManagePop() = default;

private:
    e2d::SpriteFrameCache* cache_ = nullptr;
    ConfirmDialog m_;
};
