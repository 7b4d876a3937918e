// LoadPop: the progress panel of a text import, over whatever screen runs while files are
// imported (ShelfImport adds it to the running scene as "ShelfImport@LoadPop"). In the look of
// the confirmation dialogs, at the bottom of the dimmed screen: the head "正在导入", a body with
// the file's name, a bar of how much of it is done and its percentage ("37%", with "第 2/3 个"
// in a batch), and a full-width "取消" that stops the import. Modal: it takes every touch,
// key and wheel turn, so the screen beneath stays as it is; Back cancels too.
//
// Node names: "LoadPop@Name", "LoadPop@Track", "LoadPop@Bar" (its width follows the fraction),
// "LoadPop@Percent".
#pragma once
#include <functional>
#include <string>

#include "engine2d/Node.h"
#include "ui/ConfirmDialog.h"

namespace e2d {
class Label;
class Ref;
class Sprite;
}   // namespace e2d
class ScreenFactory;

class LoadPop : public e2d::Node {
public:
    static LoadPop* create_loadPop_node(std::function<void()> cancel);   // nullptr on failure
    bool init_loadPop(std::function<void()> cancel);

    // Shows the file (its path: the name is shown), the fraction done (0 to 1) and, when
    // files > 1, which of them it is.
    void draw_loadPop_progress(const std::string& path, double fraction, size_t file, size_t files);
    void jumpToCancel(e2d::Ref* sender = nullptr);

protected:
    LoadPop() = default;
    friend class ScreenFactory;

private:
    void draw_loadPop_body(float y, float height);
    void installInput();

    ConfirmDialog m_;
    std::function<void()> cancel_;
    e2d::Label* name_ = nullptr;      // owned by the tree
    e2d::Label* percent_ = nullptr;   // owned by the tree
    e2d::Sprite* bar_ = nullptr;      // owned by the tree
    float barWidth_ = 0, barHeight_ = 0;
    std::string nameFont_, shownPath_;
    float nameSize_ = 0;
    bool cancelled_ = false;
};
