// The edit box through the engine's text channel: focus by tap, maximum length in
// characters, Backspace on multibyte characters, the input method's pending text, Return,
// and the placeholder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine2d/DefaultFont.h"
#include "engine2d/EditBox.h"
#include "engine2d/EventListener.h"
#include "engine2d/Label.h"
#include "engine2d/Utf8.h"

using namespace e2d;

namespace {

// Each test drives one edit box from the outside: a tap goes through the view, while typed,
// composed, Backspace and Return input goes through input(). Results are read back from the box's
// text, its two child labels and the delegate calls collected by a recorder. The fixture builds a
// new scene and box before each test. Text reaches a box only while it is editing, so most tests
// call focus() before typing.
const char* const kFont = e2d::kDefaultFontPath;

// Keeps the delegate calls as strings in the order they arrive, so one comparison checks which
// calls came, their order and the text they carried.
struct Recorder : EditBoxDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { events.push_back("changed:" + text); }
    void editBoxReturn(EditBox* box) override { events.push_back("return:" + box->getText()); }
};

class EditBoxTest : public EngineTest {
protected:
    EditBoxTest() : EngineTest(480, 800) {}
    void SetUp() override {
        EngineTest::SetUp();
        scene = run(Scene::create());
        box = EditBox::create(Size(300, 50));
        box->setFont(kFont, 28);
        box->setFontColor(Color3B(0x22, 0x1d, 0x19));
        box->setPlaceHolder("书名/作者/关键字");
        box->setPlaceholderFontColor(Color3B(0xa0, 0xa0, 0xa0));
        box->setMaxLength(20);
        box->setReturnType(EditBox::KeyboardReturnType::SEARCH);
        box->setInputMode(EditBox::InputMode::SINGLE_LINE);
        box->setDelegate(&recorder);
        box->setPosition(240, 400);   // centred: spans x 90..390, y 375..425
        scene->addChild(box, 99);
    }
    // Clears the log afterwards, so the "begin" from this tap does not show up in a test's
    // expected events. A failed ASSERT here leaves only this helper; the test itself carries on.
    void focus() {
        tap(240, 400);
        ASSERT_TRUE(box->isEditing());
        recorder.events.clear();
    }
    // The cast is unchecked, so the name must belong to a child that really is a Label.
    Label* shown(const char* name) { return static_cast<Label*>(box->getChildByName(name)); }

    Scene* scene = nullptr;
    EditBox* box = nullptr;
    Recorder recorder;
};

TEST_F(EditBoxTest, TapInsideStartsEditingAndTextGoesOnlyToThatBox) {
    EditBox* other = EditBox::create(Size(300, 50));
    other->setPosition(240, 600);
    scene->addChild(other);

    input()->handleText("早");   // nobody edits yet
    EXPECT_EQ(box->getText(), "");
    tap(240, 400);
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(view_->isTextInputActive());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"begin"});
    input()->handleText("书");
    EXPECT_EQ(box->getText(), "书");
    EXPECT_EQ(other->getText(), "");

    tap(240, 600);   // the other box takes the input over
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(other->isEditing());
    input()->handleText("名");
    EXPECT_EQ(box->getText(), "书");
    EXPECT_EQ(other->getText(), "名");
    EXPECT_EQ(box->getReturnKeyLabel(), std::string("search"));
}

TEST_F(EditBoxTest, MaximumLengthCountsCharacters) {
    focus();
    struct Step {
        const char* typed;
        const char* text;
        bool changed;
    };
    // The rows build on each other: each text is the whole content after that row. The lengths run
    // 7, 14, 18, then 20, where only two of five characters still fit, and the last row changes
    // nothing.
    const Step steps[] = {
        {"书名作者关键字", "书名作者关键字", true},
        {"书名作者关键字", "书名作者关键字书名作者关键字", true},
        {"ab\n中文", "书名作者关键字书名作者关键字ab中文", true},         // line breaks dropped
        {"一二三四五", "书名作者关键字书名作者关键字ab中文一二", true},   // cut at 20
        {"x", "书名作者关键字书名作者关键字ab中文一二", false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        recorder.events.clear();
        input()->handleText(s.typed);
        EXPECT_EQ(box->getText(), s.text);
        // One call to handleText reports at most one change, however many characters it brings,
        // and none when nothing fits.
        EXPECT_EQ(recorder.events.size(), s.changed ? 1u : 0u);
    }
    EXPECT_EQ(utf8::length(box->getText()), 20u);
    // 18 Chinese characters of three bytes and two ASCII letters make 56 bytes, so the limit of 20
    // cannot be counting bytes.
    EXPECT_EQ(box->getText().size(), 18u * 3 + 2);

    // Text set from code is cut as well: 21 characters go in and 20 stay.
    box->setText("一二三四五六七八九十一二三四五六七八九十多");
    EXPECT_EQ(utf8::length(box->getText()), 20u);
}

TEST_F(EditBoxTest, BackspaceRemovesOneCharacter) {
    focus();
    input()->handleText("a中b文");
    const char* after[] = {"a中b", "a中", "a", ""};
    for (const char* want : after) {
        input()->handleTextBackspace();
        EXPECT_EQ(box->getText(), want);
    }
    recorder.events.clear();
    input()->handleTextBackspace();   // nothing left: no change reported
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(EditBoxTest, PendingInputMethodTextIsShownButNotTaken) {
    focus();
    input()->handleText("书");
    input()->handleComposition("ming");
    EXPECT_EQ(box->getText(), "书");
    // The label shows the taken text followed by the pending text, while getText() holds only the
    // taken part.
    EXPECT_EQ(shown("EditBox@Text")->getString(), "书ming");
    input()->handleTextBackspace();   // the input method edits its own text
    EXPECT_EQ(box->getText(), "书");
    // An empty composition clears the pending text, so the label ends as 书名 with no "ming" left in
    // it.
    input()->handleComposition("");
    input()->handleText("名");
    EXPECT_EQ(box->getText(), "书名");
    EXPECT_EQ(shown("EditBox@Text")->getString(), "书名");
}

TEST_F(EditBoxTest, ReturnEndsEditingAndCallsTheDelegate) {
    focus();
    input()->handleText("论语");
    recorder.events.clear();
    input()->handleTextReturn();
    // Editing ends before the return is reported, and the text is still there for the delegate to
    // read.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"end", "return:论语"}));
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(view_->isTextInputActive());
    input()->handleText("孟子");   // no longer editing
    EXPECT_EQ(box->getText(), "论语");
}

TEST_F(EditBoxTest, TapOutsideEndsEditingAndReachesWhatLiesThere) {
    int beneath = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++beneath;
        return true;
    };
    // The listener sits on the scene, the box's parent, so it counts only touches the box lets
    // through, including the tap made by focus().
    input()->addEventListenerWithSceneGraphPriority(listener, scene);
    focus();
    tap(240, 400);   // inside: the box keeps the touch
    EXPECT_EQ(beneath, 0);
    tap(240, 100);
    EXPECT_EQ(beneath, 1);
    EXPECT_FALSE(box->isEditing());
    // Tapping away reports "end" without a "return", which is how a delegate tells it from the
    // Return key.
    EXPECT_EQ(recorder.events, std::vector<std::string>{"end"});
}

TEST_F(EditBoxTest, PlaceholderShowsWhileEmpty) {
    Label* text = shown("EditBox@Text");
    Label* placeholder = shown("EditBox@PlaceHolder");
    ASSERT_TRUE(text && placeholder);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(placeholder->getString(), "书名/作者/关键字");
    EXPECT_EQ(placeholder->getTextColor().r, 0xa0);

    focus();
    input()->handleText("诗");
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->getTextColor().r, 0x22);
    input()->handleTextBackspace();
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(text->isVisible());
}

TEST_F(EditBoxTest, LongTextKeepsItsEndInView) {
    // Zero lifts the limit; were it a cap of no characters, the label would stay empty and the
    // width check below would fail.
    box->setMaxLength(0);
    focus();
    input()->handleText("一二三四五六七八九十一二三四五六七八九十");   // wider than 300
    Label* text = shown("EditBox@Text");
    // Position x is taken as the label's left edge, in the box's coordinates. A label 560 wide
    // would therefore sit at -260 less the padding, with its start out of view on the left.
    float right = text->getPositionX() + text->getContentSize().width;
    EXPECT_GT(text->getContentSize().width, 300);
    EXPECT_FLOAT_EQ(right, 300 - EditBox::kPadding);
}

TEST_F(EditBoxTest, LeavingTheSceneStopsTextInputQuietly) {
    focus();
    box->removeFromParent();
    EXPECT_FALSE(view_->isTextInputActive());
    // Unlike a tap outside, removal sends no "end", so a delegate cannot count on one for every
    // "begin".
    EXPECT_TRUE(recorder.events.empty());
}

}   // namespace
