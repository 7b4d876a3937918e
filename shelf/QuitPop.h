// QuitPop: the quit confirmation of the bookshelf ("BookSelf@QuitPop"), a modal dialog at the
// bottom of the screen over the dimmed shelf (the layout of ConfirmDialog). Confirm:
// BookSelf::cancelToQuit(), then cancelToInstance() (the application ends); cancel:
// cancelToQuit(). Touches above the dialog do nothing; the shelf ignores Back while it shows.
#pragma once
#include "engine2d/Node.h"
#include "shelf/ConfirmDialog.h"

namespace e2d { class Ref; class SpriteFrameCache; }

class QuitPop : public e2d::Node {
public:
    static QuitPop* create_quitPop_node();   // nullptr on failure
    bool init_quitPop();

    void draw_quitPop_layer();
    void draw_quitPop_interval();
    void draw_quitPop_head();         // title "quit_007.png"
    void draw_quitPop_tiled();        // message "quit_008.png"
    void draw_quitPop_Hline_001();
    void draw_quitPop_Hline_002();
    void draw_quitPop_certain();      // "quit_001.png"
    void draw_quitPop_Vline();
    void draw_quitPop_cancel();       // "quit_002.png"
    void quitPop_touch_event();

    void jumpToCertain(e2d::Ref* sender = nullptr);
    void jumpToCancel(e2d::Ref* sender = nullptr);

protected:
    QuitPop() = default;

private:
    e2d::SpriteFrameCache* cache_ = nullptr;
    ConfirmDialog m_;
};
