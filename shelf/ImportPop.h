// ImportPop: the choice of the bookshelf's import entry ("BookSelf@ImportPop"), opened by the
// menu bar's import entry, the head bar's menu button and the shelf title. A panel at the
// bottom of the dimmed shelf in the look of the confirmation dialogs: the head "导入书籍", then
// one full-width row each for "本地导入" (the file browser, BookFiles) and "书城" (the store's
// recommended books), and "取消". A touch above the panel cancels, and so does Back.
#pragma once
#include "engine2d/Node.h"
#include "ui/ConfirmDialog.h"

namespace e2d {
class Ref;
}
class ScreenFactory;

class ImportPop : public e2d::Node {
public:
    static ImportPop* create_importPop_node();   // nullptr on failure
    bool init_importPop();

    void jumpToLocal(e2d::Ref* sender = nullptr);    // closes the choice, opens the file browser
    void jumpToStore(e2d::Ref* sender = nullptr);    // closes the choice, opens the store
    void jumpToCancel(e2d::Ref* sender = nullptr);   // closes the choice

    float panelHeight() const { return panelHeight_; }

protected:
    ImportPop() = default;
    friend class ScreenFactory;

private:
    ConfirmDialog m_;
    float panelHeight_ = 0;
};
