/*
 * Turns touches and text input events into edits of one line of text, and shows the result through
 * two labels and a caret. A touch released inside the box leads to openKeyboard, which enables the
 * text listener; its callbacks then change text_ or composition_ and call refresh, the one place
 * that lays out what is shown. At most one box edits at a time, tracked by the file-wide
 * editingBox, and stopInput is the common way out of editing, with or without telling the
 * delegate. Edits by the user reach the delegate only after the state and the display are up to
 * date.
 */
#include "EditBox.h"

#include <algorithm>

#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/EventListener.h"
#include "engine2d/GLView.h"
#include "engine2d/Label.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Renderer.h"
#include "engine2d/Sprite.h"
#include "engine2d/Touch.h"
#include "engine2d/Utf8.h"

namespace e2d {

namespace {

// Not retained; stopInput clears it, and both onExit and the destructor go through stopInput, so
// it does not outlive the box it names.
EditBox* editingBox = nullptr;   // the one box that has the text input

Color4B opaque(const Color3B& c) { return Color4B(c.r, c.g, c.b, 255); }

// Drops line breaks and keeps at most `room` characters (room < 0: all).
std::u32string acceptable(const std::string& utf8, long room) {
    std::u32string out;
    for (char32_t c : utf8::decode(utf8)) {
        if (c == U'\n' || c == U'\r') continue;
        // Tested after the line-break check, so dropped breaks use up no room: "ab\ncd" with room
        // 3 gives "abc".
        if (room >= 0 && long(out.size()) >= room) break;
        out.push_back(c);
    }
    return out;
}

}   // namespace

EditBox* EditBox::create(const Size& size, Sprite* background) {
    auto* box = new EditBox();
    if (!box->initWithSize(size, background)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool EditBox::initWithSize(const Size& size, Sprite* background) {
    if (!Node::init()) return false;
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    if (background) {
        const Size& b = background->getContentSize();
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        background->setPosition(size.width / 2, size.height / 2);
        // Each axis is scaled on its own, so the picture may be stretched: a 100x30 background in
        // a 300x60 box gets 3 and 2. The test avoids dividing by zero for an empty picture.
        if (b.width > 0 && b.height > 0) background->setScale(size.width / b.width, size.height / b.height);
        addChild(background, -1, "EditBox@Background");
    }
    // The height of 1 is provisional; refresh sets the real one from the font size.
    caret_ = LayerColor::create(opaque(fontColor_), 2, 1);
    if (!caret_) return false;
    caret_->setVisible(false);
    addChild(caret_, 1, "EditBox@Caret");

    touchListener_ = EventListenerTouchOneByOne::create();
    // The box's own reference keeps the listener alive when a clean-up unregisters it, so that
    // onEnter can register it again.
    touchListener_->retain();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    touchListener_->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    textListener_ = EventListenerTextInput::create();
    textListener_->retain();
    textListener_->setEnabled(false);
    textListener_->onText = [this](const std::string& s) { insertText(s); };
    textListener_->onComposition = [this](const std::string& s) {
        composition_ = s;
        refresh();
    };
    textListener_->onBackspace = [this] { deleteBackward(); };
    textListener_->onReturn = [this] { pressReturn(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(textListener_, this);
    return true;
}

EditBox::~EditBox() {
    // Must come before the listeners are released, because stopInput still uses textListener_. The
    // listeners are removed next since their callbacks capture this box.
    if (editing_) stopInput();
    for (EventListener* l : {static_cast<EventListener*>(touchListener_), static_cast<EventListener*>(textListener_)}) {
        if (!l) continue;
        getEventDispatcher()->removeEventListener(l);
        l->release();
    }
}

void EditBox::onEnter() {
    Node::onEnter();
    // A clean-up drops the listeners; a box added again gets them back.
    for (EventListener* l : {static_cast<EventListener*>(touchListener_), static_cast<EventListener*>(textListener_)})
        if (l && !l->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
}

void EditBox::onExit() {
    if (editing_) stopInput();   // the screen is going: no delegate calls
    Node::onExit();
}

void EditBox::setText(const std::string& text) {
    // A limit of 0 or less becomes -1, which acceptable() takes as no limit; passing 0 on would
    // discard the whole text.
    text_ = utf8::encode(acceptable(text, maxLength_ > 0 ? maxLength_ : -1));
    refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    if (placeholderLabel_) placeholderLabel_->setString(text);
    refresh();
}

void EditBox::setFont(const std::string& fontFile, float size) {
    fontFile_ = fontFile;
    fontSize_ = size;
    rebuildLabels();
}

void EditBox::setPlaceholderFont(const std::string& fontFile, float size) {
    placeholderFontFile_ = fontFile;
    placeholderFontSize_ = size;
    rebuildLabels();
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    if (textLabel_) textLabel_->setTextColor(opaque(color));
    caret_->setColor(color);
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    if (placeholderLabel_) placeholderLabel_->setTextColor(opaque(color));
}

void EditBox::setMaxLength(int characters) {
    maxLength_ = characters;
    // Setting the text again cuts it to the new limit: "hello" with a limit of 3 becomes "hel".
    // The delegate is not told.
    if (maxLength_ > 0 && long(utf8::length(text_)) > maxLength_) setText(text_);
}

const char* EditBox::getReturnKeyLabel() const {
    switch (returnType_) {
    case KeyboardReturnType::DONE: return "done";
    case KeyboardReturnType::SEND: return "send";
    case KeyboardReturnType::SEARCH: return "search";
    case KeyboardReturnType::GO: return "go";
    default: return "return";
    }
}

// Both labels are thrown away and made again whenever either font changes; the strings and colours
// survive because they are kept in the box's own fields.
void EditBox::rebuildLabels() {
    for (Label** label : {&textLabel_, &placeholderLabel_}) {
        if (*label) removeChild(*label);
        *label = nullptr;
    }
    if (!fontFile_.empty()) {
        textLabel_ = Label::createWithTTF("", fontFile_, fontSize_);
        if (textLabel_) {
            textLabel_->setTextColor(opaque(fontColor_));
            textLabel_->setAnchorPoint(Vec2(0, 0.5f));
            addChild(textLabel_, 0, "EditBox@Text");
        }
    }
    // The placeholder borrows the text's font and size together until it has a font file of its
    // own; a size given with an empty file name is ignored.
    const std::string& file = placeholderFontFile_.empty() ? fontFile_ : placeholderFontFile_;
    float size = placeholderFontFile_.empty() ? fontSize_ : placeholderFontSize_;
    if (!file.empty()) {
        placeholderLabel_ = Label::createWithTTF(placeholder_, file, size);
        if (placeholderLabel_) {
            placeholderLabel_->setTextColor(opaque(placeholderColor_));
            placeholderLabel_->setAnchorPoint(Vec2(0, 0.5f));
            addChild(placeholderLabel_, 0, "EditBox@PlaceHolder");
        }
    }
    refresh();
}

// The end of a text wider than the box stays in view; the caret follows the text.
void EditBox::refresh() {
    const Size& box = getContentSize();
    bool empty = text_.empty() && composition_.empty();
    float x = kPadding, textWidth = 0;
    if (textLabel_) {
        textLabel_->setString(text_ + composition_);
        textLabel_->setVisible(!empty);
        textWidth = empty ? 0 : textLabel_->getContentSize().width;
        // With a box 200 wide and padding 4, text up to 192 starts at 4. Text 250 wide starts at
        // 200 - 4 - 250 = -54, so it ends at 196, where the caret is put, and its start is clipped
        // away.
        if (textWidth > box.width - 2 * kPadding) x = box.width - kPadding - textWidth;
        textLabel_->setPosition(x, box.height / 2);
    }
    if (placeholderLabel_) {
        placeholderLabel_->setVisible(empty);
        placeholderLabel_->setPosition(kPadding, box.height / 2);
    }
    // Without a font size the caret takes 60% of the box's height; in either case it is no taller
    // than the box.
    float caretHeight = std::min(box.height, fontSize_ > 0 ? fontSize_ : box.height * 0.6f);
    caret_->setContentSize(Size(2, caretHeight));
    caret_->setPosition(x + textWidth, (box.height - caretHeight) / 2);
    caret_->setVisible(editing_);
}

void EditBox::openKeyboard() {
    if (editing_) return;
    // The other box must finish first: its stopInput turns the view's text input off and clears
    // editingBox, which would undo the lines below if it came after them. Its delegate thus hears
    // of the end before this one hears of the beginning.
    if (editingBox) editingBox->closeKeyboard();
    editingBox = this;
    editing_ = true;
    textListener_->setEnabled(true);
    if (GLView* view = Director::getInstance()->getOpenGLView()) view->startTextInput(getWorldBoundingBox());
    refresh();
    retain();   // the delegate may remove the box
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
    release();
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    // Editing is already over when the delegate is called, so a closeKeyboard made from there
    // returns at once.
    stopInput();
    retain();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    release();
}

void EditBox::stopInput() {
    editing_ = false;
    composition_.clear();
    textListener_->setEnabled(false);
    if (editingBox == this) {
        editingBox = nullptr;
        if (GLView* view = Director::getInstance()->getOpenGLView()) view->stopTextInput();
    }
    refresh();
}

void EditBox::insertText(const std::string& utf8) {
    if (!editing_) return;
    // Clamped at 0 because a negative room means no limit. With a limit of 5 and four characters
    // present, room is 1 and typing "xyz" adds only "x".
    long room = maxLength_ > 0 ? std::max(0L, long(maxLength_) - long(utf8::length(text_))) : -1;
    std::u32string added = acceptable(utf8, room);
    composition_.clear();   // committed text replaces what the input method showed
    // Nothing is left when the box is full or only line breaks came in; the refresh still removes
    // the composition from view, and the delegate is not called.
    if (added.empty()) {
        refresh();
        return;
    }
    text_ += utf8::encode(added);
    refresh();
    retain();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
    release();
}

void EditBox::deleteBackward() {
    if (!editing_ || !composition_.empty() || text_.empty()) return;   // the input method edits its own text
    // Decoded first so that a whole code point goes, not one byte of it: a two-byte "é" disappears
    // in one step.
    std::u32string chars = utf8::decode(text_);
    chars.pop_back();
    text_ = utf8::encode(chars);
    refresh();
    retain();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
    release();
}

void EditBox::pressReturn() {
    if (!editing_) return;
    // Held across both delegate calls, editBoxEditingDidEnd from closeKeyboard and then
    // editBoxReturn. delegate_ is tested after the first, so a delegate unset there gets no second
    // call.
    retain();
    closeKeyboard();
    if (delegate_) delegate_->editBoxReturn(this);
    release();
}

bool EditBox::contains(const Vec2& worldPoint) const {
    // Comparing in the box's own space lets the test follow its position and scale; points exactly
    // on an edge count as inside.
    Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

bool EditBox::touchBegan(Touch* touch) {
    // Claiming the touch brings its end to touchEnded, where editing starts; a finger that slides
    // out before lifting opens nothing.
    if (contains(touch->getLocation())) return true;
    closeKeyboard();   // a tap elsewhere ends editing and goes on to what lies there
    return false;
}

void EditBox::touchEnded(Touch* touch) {
    if (contains(touch->getLocation())) openKeyboard();
}

void EditBox::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    const Size& s = getContentSize();
    Vec2 a = world.apply(Vec2(0, 0)), b = world.apply(Vec2(s.width, s.height));
    // The corners may change sides under a negative scale, so the smaller coordinate and the
    // absolute difference give the clip its origin and size. The push needs the matching pop after
    // the children are drawn, or the clip would also cut whatever is drawn next.
    renderer.pushClip(Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

}   // namespace e2d
