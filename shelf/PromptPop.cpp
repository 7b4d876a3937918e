// The end-of-book prompt of the reading scene.
#include "shelf/PromptPop.h"

#include <new>

#include "engine2d/SpriteFrameCache.h"
#include "reader/BookChapter.h"
#include "ui/ScreenInput.h"

// Assembles a modal dialog in one pass and turns its two buttons into calls on a BookChapter. The
// factory creates the node and runs the init, whose draw steps share the layout held in m_. Both
// button handlers look the chapter up when pressed, have it take the prompt down and then ask it
// for the next screen.
PromptPop* PromptPop::create_promptPop_node() {
    auto* pop = new (std::nothrow) PromptPop();
    if (pop && pop->init_promptPop()) {
        pop->autorelease();
        return pop;
    }
    // Reached with null when the allocation failed, where delete does nothing, or with a node
    // whose init failed and which the autorelease pool does not own yet.
    delete pop;
    return nullptr;
}

bool PromptPop::init_promptPop() {
    if (!init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    draw_promptPop_layer();
    // Needs cache_ and has to precede the head: the later m_ calls place their parts from the
    // metrics computed here.
    draw_promptPop_interval();
    draw_promptPop_head();
    draw_promptPop_tiled();
    draw_promptPop_Hline_001();
    draw_promptPop_Hline_002();
    draw_promptPop_certain();
    draw_promptPop_Vline();
    draw_promptPop_cancel();
    promptPop_touch_event();
    return true;
}

void PromptPop::draw_promptPop_layer() { ConfirmDialog::addDim(this); }
void PromptPop::draw_promptPop_interval() { m_ = ConfirmDialog::compute(cache_); }
void PromptPop::draw_promptPop_head() { m_.addHead(this, "quit_012.png"); }
void PromptPop::draw_promptPop_tiled() { m_.addBody(this, "quit_011.png"); }
void PromptPop::draw_promptPop_Hline_001() { m_.addLowerLine(this); }
void PromptPop::draw_promptPop_Hline_002() { m_.addUpperLine(this); }
void PromptPop::draw_promptPop_certain() {
    m_.addConfirm(this, "quit_009.png", [this](e2d::Ref* sender) { jumpToCertain(sender); });
}
void PromptPop::draw_promptPop_Vline() { m_.addSeparator(this); }
void PromptPop::draw_promptPop_cancel() {
    m_.addCancel(this, "quit_010.png", [this](e2d::Ref* sender) { jumpToCancel(sender); });
}
void PromptPop::promptPop_touch_event() { ScreenInput::installSwallowingTouch(this); }

// The reading scene removes this prompt in cancelOfPromptPop and then leaves: nothing of the
// prompt is touched afterwards.
void PromptPop::jumpToCertain(e2d::Ref*) {
    BookChapter* chapter = BookChapter::create_bookchapter_static();
    // Without a chapter the press has no effect and the prompt stays up.
    if (!chapter) return;
    chapter->cancelOfPromptPop();
    chapter->jumpToBookSelf();
}

void PromptPop::jumpToCancel(e2d::Ref*) {
    BookChapter* chapter = BookChapter::create_bookchapter_static();
    if (!chapter) return;
    // chapter is a local pointer, so the second call needs nothing from this node once the first
    // has removed it.
    chapter->cancelOfPromptPop();
    chapter->jumpToRecommend();
}
