// The progress of a running download over its picture.
#include "ui/ProgressMark.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/BookProtocol.h"
#include "engine2d/Label.h"
#include "engine2d/LayerColor.h"
#include "ui/DownloadProgress.h"

namespace {
// Polls the state of one download by its key and mirrors it as a percentage label, a moving bar or
// nothing. The first pass runs inside init and later ones come from the node's own schedule, so
// progress is pulled by the mark and not pushed to it. The child nodes are rebuilt when the value
// changes; the bar's position is updated on every pass.
constexpr float kSweep = 1.2f;   // seconds for the bar to cross the area and come back
}   // namespace

std::string ProgressMark::percentText(int percent) { return percent < 0 ? "" : std::to_string(percent) + "%"; }

ProgressMark* ProgressMark::create(const std::string& key, const e2d::Size& size, e2d::Node* caption,
                                   const Look& look) {
    ProgressMark* mark = new (std::nothrow) ProgressMark();
    if (mark && mark->init(key, size, caption, look)) {
        mark->autorelease();
        return mark;
    }
    // Reached with a null mark or one whose init failed; autorelease has not run yet, so a plain
    // delete is right.
    delete mark;
    return nullptr;
}

bool ProgressMark::init(const std::string& key, const e2d::Size& size, e2d::Node* caption, const Look& look) {
    if (!Node::init()) return false;
    setName(kName);
    setContentSize(size);
    key_ = key;
    caption_ = caption;
    look_ = look;
    // Draws at once, so the first frame already shows the current state without waiting for the
    // tick.
    show(0);
    schedule([this](float dt) { show(dt); }, 0, "ProgressMark@tick");
    return true;
}

void ProgressMark::show(float dt) {
    time_ += dt;
    std::optional<DownloadProgress::State> state = DownloadProgress::of(key_);
    // -2 stands for no state under the key. It equals the initial shown_, so a mark without a
    // running download leaves its caption untouched.
    int percent = state ? state->percent() : -2;
    const e2d::Size& size = getContentSize();
    if (percent != shown_) {
        shown_ = percent;
        if (percent_) percent_->removeFromParent();
        if (bar_) bar_->removeFromParent();
        // Removal may free the nodes, so both pointers are cleared before the tests below read
        // them.
        percent_ = nullptr;
        bar_ = nullptr;
        const e2d::Color3B& c = look_.colour;
        if (percent >= 0) {
            percent_ =
                BookProtocol::FileUtils_BookOfTTF(look_.prefix + percentText(percent), look_.font, look_.fontSize, c);
            if (percent_) {
                percent_->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
                percent_->setPosition(size.width / 2, size.height / 2);
                addChild(percent_, 0, "ProgressMark@Percent");
            }
        } else if (percent == -1) {
            // A twelfth of the area but at least 2: height 60 gives 5, height 12 gives 2.
            float height = std::max(2.0f, std::round(size.height / 12));
            bar_ = e2d::LayerColor::create(e2d::Color4B(c.r, c.g, c.b, 255), size.width / 4, height);
            if (bar_) addChild(bar_, 0, "ProgressMark@Bar");
        }
        // Tests the label and not the number, so the caption also stays visible when the label
        // could not be made.
        if (caption_) caption_->setVisible(!percent_);
    }
    if (bar_) {
        // To and fro: 0 .. 1 .. 0 over one sweep.
        float phase = std::fmod(time_, kSweep) / kSweep;
        // At 0.3 s the phase is 0.25 and along 0.5; at 0.9 s the phase is 0.75 and along is 0.5
        // again, on the way back.
        float along = phase < 0.5f ? 2 * phase : 2 - 2 * phase;
        // Scaled by the free width, so the bar stops at the right edge: a 200 wide area has a 50
        // wide bar and x runs from 0 to 150.
        bar_->setPosition(along * (size.width - bar_->getContentSize().width), 0);
    }
}
