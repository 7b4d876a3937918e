// The end-of-book prompt of the reading scene.
#include "reader/PromptPop.h"

#include "reader/BookChapter.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"

PromptPop* PromptPop::create_promptPop_node() {
    return ScreenFactory::create<PromptPop>([](PromptPop* pop) { return pop->init_promptPop(); });
}

bool PromptPop::init_promptPop() {
    return init_confirmPop(
        {DialogFrames::kEndTitle, DialogFrames::kEndMessage, DialogFrames::kToShelf, DialogFrames::kToStore});
}

// The reading scene removes this prompt in cancelOfPromptPop and then leaves: nothing of the
// prompt is touched afterwards.
void PromptPop::jumpToCertain(e2d::Ref*) {
    BookChapter* chapter = BookChapter::create_bookchapter_static();
    if (!chapter) return;
    chapter->cancelOfPromptPop();
    chapter->jumpToBookSelf();
}

void PromptPop::jumpToCancel(e2d::Ref*) {
    BookChapter* chapter = BookChapter::create_bookchapter_static();
    if (!chapter) return;
    chapter->cancelOfPromptPop();
    chapter->jumpToRecommend();
}
