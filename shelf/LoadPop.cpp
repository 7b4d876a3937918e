// The progress panel of a text import.
#include "shelf/LoadPop.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/BookProtocol.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/EventListener.h"
#include "engine2d/Label.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Sprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/Utf8.h"
#include "platform/AppProtocol.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/TextFit.h"
#include "ui/UiElements.h"

namespace {

// The label starts empty and gets its text from draw_loadPop_progress. Returns nullptr when the
// font gives no label or there is no parent, so callers check the result before use.
e2d::Label* addCentredLabel(e2d::Node* parent, const std::string& font, float size, const e2d::Color3B& colour,
                            float y) {
    e2d::Label* label = BookProtocol::FileUtils_BookOfTTF("", font, size, colour);
    if (!label || !parent) return nullptr;
    // Anchored at its middle, the text stays centred on the same point however long later strings
    // are.
    label->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    label->setPosition(parent->getContentSize().width * 0.5f, y);
    parent->addChild(label);
    return label;
}

}   // namespace

LoadPop* LoadPop::create_loadPop_node(std::function<void()> cancel) {
    return ScreenFactory::create<LoadPop>([&](LoadPop* pop) { return pop->init_loadPop(std::move(cancel)); });
}

// From the bottom: the cancel button, a line, the body, a line, the head.
bool LoadPop::init_loadPop(std::function<void()> cancel) {
    if (!init()) return false;
    cancel_ = std::move(cancel);
    ConfirmDialog::addDim(this);
    // Has to run before anything is placed: the button, lines, body and head below take their
    // sizes from m_.
    m_ = ConfirmDialog::compute(e2d::SpriteFrameCache::getInstance());
    ConfirmDialog::addButtonAt(this, m_.visW, m_.buttonHeight, 0, 0, DialogFrames::kCancel,
                               BookProtocol::Book_Folivra_color_ef6b63(), [this](e2d::Ref* s) { jumpToCancel(s); });
    m_.addLineAt(this, m_.buttonHeight);
    // With a button height of 100 and a line of 2, the body is 160 high and spans 102 to 262, the
    // upper line sits at 262 and the head starts at 264.
    const float bodyHeight = 1.6f * m_.buttonHeight;
    draw_loadPop_body(m_.buttonHeight + m_.s, bodyHeight);
    m_.addLineAt(this, m_.buttonHeight + m_.s + bodyHeight);
    m_.addHeadAt(this, DialogFrames::kImportingTitle, m_.buttonHeight + 2 * m_.s + bodyHeight);
    installInput();
    return true;
}

// The name in the upper third, the bar in the middle, the percentage in the lower third.
void LoadPop::draw_loadPop_body(float y, float height) {
    e2d::LayerColor* body = UiElements::layer(m_.visW, height, 0, y);
    if (!body) return;
    addChild(body);
    UiElements::addFillingSprite(body, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_f4f2ee());
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    const float g = AppProtocol::SpriteFrame_getContentSize_Width(cache, DefaultFrames::kMargin);
    barHeight_ = AppProtocol::SpriteFrame_getContentSize_Width(cache, ShelfFrames::kProgressThickness);
    // Leaves 2 g free on each side, which is why the track starts at 2 * g. With a width of 720
    // and g = 20 the bar is 640 wide, from 40 to 680. The file name is cut to the same width.
    barWidth_ = m_.visW - 4 * g;

    e2d::Color3B nameColour;
    // Font and size are kept in members because draw_loadPop_progress needs them again to fit each
    // new file name.
    nameFont_ = BookProtocol::BookStore_Name_model(nameSize_, nameColour);
    name_ = addCentredLabel(body, nameFont_, nameSize_, BookProtocol::Book_Folivra_color_595959(), height * 0.72f);
    if (name_) name_->setName("LoadPop@Name");
    float noteSize = 0;
    e2d::Color3B noteColour;
    const std::string noteFont = BookProtocol::BookStore_Profile_model(noteSize, noteColour);
    percent_ = addCentredLabel(body, noteFont, noteSize, noteColour, height * 0.26f);
    if (percent_) percent_->setName("LoadPop@Percent");

    // Half the thickness is subtracted so that the track's middle, not its lower edge, lies at
    // half the body's height.
    e2d::LayerColor* track = UiElements::layer(barWidth_, barHeight_, 2 * g, height * 0.5f - barHeight_ * 0.5f);
    if (!track) return;
    track->setName("LoadPop@Track");
    body->addChild(track);
    UiElements::addFillingSprite(track, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_d8d8d8());
    bar_ = UiElements::sprite(DefaultFrames::kWhite);
    if (!bar_) return;
    bar_->setName("LoadPop@Bar");
    bar_->setColor(BookProtocol::Book_Folivra_color_ef6b63());
    // Anchored at the lower left corner, the bar grows to the right when its scale changes; a
    // centred anchor would make it grow both ways.
    bar_->setAnchorPoint(e2d::Vec2(0, 0));
    bar_->setPosition(0, 0);
    track->addChild(bar_);
    // Gives the bar its height and a width of zero; until then it would show at the picture's own
    // size. The empty path equals the initial shownPath_, so the name is left alone.
    draw_loadPop_progress("", 0, 0, 0);
}

// Meant to be called repeatedly during an import; the name and percentage are only set again when
// they change. Each part is skipped if its node could not be created.
void LoadPop::draw_loadPop_progress(const std::string& path, double fraction, size_t file, size_t files) {
    // Compares the whole path, so the name is cleaned and fitted once per file and not on every
    // progress step.
    if (name_ && path != shownPath_) {
        shownPath_ = path;
        // Only the last part of the path is shown, "a.txt" for "/books/a.txt". A file name may
        // hold bytes that aren't valid UTF-8, so it is sanitized before it is measured and drawn.
        const std::string name = e2d::utf8::sanitize(std::filesystem::path(path).filename().string());
        name_->setString(TextFit::fit(name, nameFont_, nameSize_, barWidth_));
    }
    // Keeps the bar inside its track: 1.2 is drawn as 1, a negative value as 0.
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (bar_) {
        const e2d::Size frame = bar_->getContentSize();
        if (frame.width > 0 && frame.height > 0) {
            // The scale is relative to the picture's own size, hence the division and the check
            // for zero above. A fraction of 0.5 on a 640 wide bar with an 8 wide picture gives a
            // scale of 40, drawn 320 wide.
            bar_->setScaleX(float(fraction) * barWidth_ / frame.width);
            bar_->setScaleY(barHeight_ / frame.height);
        }
    }
    if (percent_) {
        // Rounds down, so 0.999 still reads "99%" and "100%" waits until the fraction reaches 1.
        // After a cancel the notice replaces the number, while the bar keeps following the
        // fraction.
        std::string text =
            cancelled_ ? std::string("正在取消…") : std::to_string(int(std::floor(fraction * 100))) + "%";
        if (files > 1) text += "  第 " + std::to_string(file) + "/" + std::to_string(files) + " 个";
        if (text != percent_->getString()) percent_->setString(text);
    }
}

// Runs the callback at most once, however often the button or Back is used. The flag is set before
// the call, so a cancel_ that leads back here returns at once. The panel doesn't remove itself,
// and "正在取消…" appears with the next draw_loadPop_progress.
void LoadPop::jumpToCancel(e2d::Ref*) {
    if (cancelled_) return;
    cancelled_ = true;
    if (cancel_) cancel_();
}

// Every touch, key and wheel turn stops here; Back (on release) cancels.
void LoadPop::installInput() {
    ScreenInput::installSwallowingTouch(this);
    e2d::EventDispatcher* dispatcher = getEventDispatcher();
    if (auto* keys = e2d::EventListenerKeyboard::create()) {
        // The press is stopped as well as the release, otherwise the screen beneath would still
        // react to keys going down.
        keys->onKeyPressed = [](e2d::EventKeyboard::KeyCode, e2d::Event* event) { event->stopPropagation(); };
        keys->onKeyReleased = [this](e2d::EventKeyboard::KeyCode code, e2d::Event* event) {
            event->stopPropagation();
            if (ScreenInput::isBack(code)) jumpToCancel();
        };
        // Scene graph priority ranks the listener by this node's place in the drawing order, so
        // the panel on top gets the event before the screen below it and can stop it there.
        dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    }
    if (auto* wheel = e2d::EventListenerMouse::create()) {
        wheel->onMouseScroll = [](e2d::EventMouse* event) { event->stopPropagation(); };
        dispatcher->addEventListenerWithSceneGraphPriority(wheel, this);
    }
}
