// Text imports with their progress panel, toasts and the book they open.
#include "shelf/ShelfImport.h"

#include <memory>

#include "engine2d/Director.h"
#include "engine2d/Scene.h"
#include "library/ImportErrors.h"
#include "platform/ShareProtocol.h"
#include "shelf/LoadPop.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLRecord.h"
#include "ui/ScreenNavigation.h"
#include "ui/ScreenTable.h"

namespace {

// Runs text imports on a queue and shows their course on whichever scene is running. importFiles
// hands paths to the queue and installs a frame hook; the hook polls the queue, keeps the panel up
// while it is busy and then passes the results to finish. There outcome works out the toast and
// the book to open, and finish reports, toasts and opens it. The queue, the report callback and
// the hook ids live in one static State, which importFiles fills and stop winds down.
constexpr const char* kPanel = "ShelfImport@LoadPop";
constexpr int kPanelZ = 1000;   // above the screen and its overlays

// An id of 0 means not installed, so importFiles registers each hook once however often it is
// called.
struct State {
    std::unique_ptr<ImportQueue> queue;
    ShelfImport::FailureReport report;
    int hook = 0, busyCheck = 0;
};

State& state() {
    static State s;
    return s;
}

std::string quotedTitle(const std::string& title) { return "《" + title + "》"; }

}   // namespace

void ShelfImport::importFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    State& s = state();
    if (!s.queue) s.queue = std::make_unique<ImportQueue>();
    e2d::Director* director = e2d::Director::getInstance();
    if (!s.hook) s.hook = director->addFrameHook(&ShelfImport::onFrame);
    // The headless driver paces its frames to real time while the worker runs.
    if (!s.busyCheck) s.busyCheck = director->addBusyCheck([] { return state().queue && state().queue->busy(); });
    s.queue->add(paths);
}

bool ShelfImport::busy() {
    State& s = state();
    // Finished results stay in the queue until onFrame takes them, so this remains true between
    // the end of the work and its toast.
    return s.queue && (s.queue->busy() || s.queue->hasResults());
}

void ShelfImport::cancel() {
    if (state().queue) state().queue->cancel();
}

// Unhooks first, so that no frame polls a queue that is going away. With the ids at 0 and the
// queue null, a later importFiles sets everything up again; the failure report is kept.
void ShelfImport::stop() {
    State& s = state();
    e2d::Director* director = e2d::Director::getInstance();
    if (s.hook) director->removeFrameHook(s.hook);
    if (s.busyCheck) director->removeBusyCheck(s.busyCheck);
    s.hook = s.busyCheck = 0;
    s.queue.reset();   // cancels and waits
}

void ShelfImport::setFailureReport(FailureReport report) { state().report = std::move(report); }

// While the worker runs the running screen shows the panel (once no scene change is under way);
// then the panel goes and the outcome follows.
void ShelfImport::onFrame() {
    State& s = state();
    if (!s.queue) return;
    e2d::Director* director = e2d::Director::getInstance();
    e2d::Scene* scene = director->getRunningScene();
    // During a scene change the panel would land on a scene that is about to be replaced, so it
    // waits.
    const bool settled = scene && !director->isTransitionRunning() && !director->isSceneChangePending();
    if (s.queue->busy()) {
        if (!settled) return;
        // Looked up by name each frame instead of being remembered: after a scene change the new
        // scene has no such child and gets a panel of its own.
        auto* panel = dynamic_cast<LoadPop*>(scene->getChildByName(kPanel));
        if (!panel) {
            panel = LoadPop::create_loadPop_node(&ShelfImport::cancel);
            if (!panel) return;
            panel->setName(kPanel);
            panel->setAnchorPoint(e2d::Vec2(0, 0));
            scene->addChild(panel, kPanelZ);
        }
        const ImportQueue::Progress p = s.queue->progress();
        if (p.file > 0) panel->draw_loadPop_progress(p.path, p.fraction, p.file, p.files);
        return;
    }
    std::vector<ImportQueue::Done> done = s.queue->takeFinished();
    // The hook stays installed between imports, and its idle frames end here.
    if (done.empty()) return;
    if (scene) scene->removeChildByName(kPanel, true);
    finish(done);
}

void ShelfImport::finish(const std::vector<ImportQueue::Done>& done) {
    const Outcome o = outcome(done);
    State& s = state();
    if (s.report)
        for (const ImportQueue::Done& d : o.failures)
            if (d.result.error != ImportErrors::kCancelled) s.report(d.path, d.result.error);
    if (!o.toast.empty()) ShareProtocol::toast(o.toast);
    // Empty when no file succeeded or the batch was cancelled; the reader then stays on the
    // present screen.
    if (o.bookID.empty()) return;
    SQLRecord::update_record_read(o.bookID, SQLProtocol::getCurrentTime());
    ScreenNavigation::forward(ScreenTable::scene(Screen::Reading, o.bookID));
}

ShelfImport::Outcome ShelfImport::outcome(const std::vector<ImportQueue::Done>& done) {
    Outcome o;
    size_t added = 0, present = 0;
    bool cancelled = false;
    for (const ImportQueue::Done& d : done) {
        if (d.result.ok) {
            ++(d.result.alreadyOnShelf ? present : added);
            // The first success wins, whether it was just added or already present; later ones
            // only raise the counts.
            if (o.bookID.empty()) o.bookID = d.result.bookID;
        } else {
            o.failures.push_back(d);
            cancelled = cancelled || d.result.error == ImportErrors::kCancelled;
        }
    }
    const std::string addedText = "已导入 " + std::to_string(added) + " 本书";
    if (cancelled) {
        // One cancelled file cancels the opening of a book for the whole batch, even if others got
        // in. With 2 books added the toast is kCancelled followed by "，已导入 2 本书"; books already
        // present are not mentioned.
        o.bookID.clear();
        o.toast = ImportErrors::kCancelled;
        if (added > 0) o.toast += "，" + addedText;
    } else if (done.size() == 1) {
        const TxtImportResult& r = done.front().result;
        if (!r.ok) o.toast = r.error;
        else if (r.alreadyOnShelf) o.toast = quotedTitle(r.title) + "已在书架上";
        else
            o.toast =
                quotedTitle(r.title) + "已导入：" + r.encoding + " 编码，共 " + std::to_string(r.chapters) + " 章";
    } else {
        // "已导入 2 本书，1 本已在书架上，1 个文件导入失败：<the first reason>", the parts there are.
        std::vector<std::string> parts;
        if (added > 0) parts.push_back(addedText);
        if (present > 0) parts.push_back(std::to_string(present) + " 本已在书架上");
        if (!o.failures.empty())
            parts.push_back(std::to_string(o.failures.size()) + " 个文件导入失败：" + o.failures.front().result.error);
        // The comma goes in front of each part but the first, when the toast is still empty. An
        // empty batch has no parts and so gives an empty toast.
        for (const std::string& part : parts) o.toast += (o.toast.empty() ? "" : "，") + part;
    }
    return o;
}
