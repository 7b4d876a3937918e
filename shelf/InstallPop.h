// InstallPop: the bookshelf's bottom bar. Normal form: five equal entries over a dark bar
// (promotion page, manage mode, import: the choice of a local file or the store, share, about); delete form (manage
// mode): one full-width delete button ("book_018.png", pressed "book_019.png"). The entries reach the shelf through
// BookSelf::create_bookSelf_static().
#pragma once
#include "engine2d/Node.h"

namespace e2d {
class LayerColor;
class Ref;
class SpriteFrameCache;
}   // namespace e2d

class InstallPop : public e2d::Node {
public:
    static InstallPop* create_installPop_node(bool normal);   // nullptr on failure
    bool init_installPop(bool normal);

    void draw_installPop_interval();   // bar height, entry width
    void draw_installPop_tiled();      // the bar's background
    void draw_installPop_apply();      // "install_010.png" at 0
    void draw_installPop_manage();     // "install_008.png" at 1
    void draw_installPop_import();     // "install_006.png" at 2
    void draw_installPop_share();      // "install_003.png" at 3
    void draw_installPop_about();      // "install_007.png" at 4
    void draw_installPop_manageOfDel();

    void jumpToApply(e2d::Ref* sender = nullptr);   // opens the promotion page "push.html"
    void jumpToManage(e2d::Ref* sender = nullptr);
    void jumpToImport(e2d::Ref* sender = nullptr);
    void jumpToShare(e2d::Ref* sender = nullptr);
    void jumpToAbout(e2d::Ref* sender = nullptr);
    void jumpToManageOfDel(e2d::Ref* sender = nullptr);

    // The promotion page's address: the build's promotion base + "push.html".
    static std::string promotionAddress();

protected:
    InstallPop() = default;
    friend class ScreenFactory;

private:
    void addEntry(int n, const char* icon, void (InstallPop::*action)(e2d::Ref*));

    e2d::SpriteFrameCache* cache_ = nullptr;
    e2d::LayerColor* bar_ = nullptr;   // owned by the tree
    float visW_ = 0, barHeight_ = 0, entryWidth_ = 0;
};
