// A single-line text box. Tapping it starts editing: the view's text input (with the input
// method) is turned on and typed text arrives through an EventListenerTextInput that is
// enabled only while this box edits. Committed text is appended up to the maximum length
// (characters, not bytes); line breaks are dropped; Backspace removes one character; Return
// ends editing and calls editBoxReturn. The input method's pending text is shown after the
// text but is not part of getText(). While the text is empty the placeholder is shown in
// its colour. A tap outside the box ends editing (and the tap goes on to what lies there).
// One box edits at a time. The box is anchored at its centre; drawing is clipped to it.
//
// Text needs a font: until setFont names one, nothing is drawn.
#pragma once
#include <string>

#include "engine2d/Node.h"

namespace e2d {

class EditBox;
class EventListenerTextInput;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Sprite;
class Touch;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}   // after user edits only
    virtual void editBoxReturn(EditBox*) {}
};

class EditBox : public Node {
public:
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    static constexpr float kPadding = 4;   // between the box's edges and the text

    // `background` (optional) is scaled to fill the box.
    static EditBox* create(const Size& size, Sprite* background = nullptr);
    bool initWithSize(const Size& size, Sprite* background);

    void setText(const std::string& text);   // cut to the maximum length; no delegate call
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFont(const std::string& fontFile, float size);   // text and placeholder
    void setPlaceholderFont(const std::string& fontFile, float size);
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    void setMaxLength(int characters);   // 0 or less: no limit
    int getMaxLength() const { return maxLength_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    const char* getReturnKeyLabel() const;   // "search" for SEARCH, ...
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }   // not retained
    EditBoxDelegate* getDelegate() const { return delegate_; }

    void openKeyboard();    // starts editing (as a tap does)
    void closeKeyboard();   // ends editing
    bool isEditing() const { return editing_; }
    const std::string& getComposition() const { return composition_; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    ~EditBox() override;

protected:
    EditBox() = default;

private:
    void insertText(const std::string& utf8);
    void deleteBackward();
    void pressReturn();
    void stopInput();   // ends editing without telling the delegate
    void rebuildLabels();
    void refresh();   // what is shown from the current state
    bool touchBegan(Touch* touch);
    void touchEnded(Touch* touch);
    bool contains(const Vec2& worldPoint) const;

    std::string text_, placeholder_, composition_;
    std::string fontFile_, placeholderFontFile_;
    float fontSize_ = 0, placeholderFontSize_ = 0;
    Color3B fontColor_ = Color3B::WHITE;
    Color3B placeholderColor_{128, 128, 128};
    int maxLength_ = 0;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    InputMode inputMode_ = InputMode::SINGLE_LINE;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;

    Label* textLabel_ = nullptr;   // children (nullptr without a font)
    Label* placeholderLabel_ = nullptr;
    LayerColor* caret_ = nullptr;
    EventListenerTouchOneByOne* touchListener_ = nullptr;   // retained
    EventListenerTextInput* textListener_ = nullptr;        // retained
};

}   // namespace e2d
