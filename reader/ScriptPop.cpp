// The characters row of the reading-settings panel.
#include "reader/ScriptPop.h"

#include <string>

#include "engine/BookProtocol.h"
#include "engine2d/LayerColor.h"
#include "reader/BookChapter.h"
#include "reader/ReaderElements.h"
#include "storage/SQLStaff.h"
#include "ui/ScreenFactory.h"
#include "ui/UiElements.h"

namespace {
// Draws a settings row with a name and three pills, and applies the pill that is tapped. The tap
// stores the choice first; a delayed step then redraws the pills and has the current BookChapter
// refresh itself.
const char* const kChoices = "ScriptPop@Choices";
const char* const kStep = "ScriptPop@step";
constexpr float kDelay = 0.18f;
// Matched with kTexts by index, so both arrays must keep the same order and length.
constexpr Script kScripts[] = {Script::Original, Script::Simplified, Script::Traditional};
constexpr const char* kTexts[] = {"原文", "简体", "繁體"};
}   // namespace

ScriptPop* ScriptPop::create_scriptPop_node(const PanelMetrics& m) {
    return ScreenFactory::create<ScriptPop>([&m](ScriptPop* pop) { return pop->init_scriptPop(m); });
}

bool ScriptPop::init_scriptPop(const PanelMetrics& m) {
    if (!Node::init()) return false;
    // The drawing methods take their measures from m_, so it is set before them.
    m_ = m;
    setContentSize(e2d::Size(m_.visible.width, m_.b));
    draw_scriptPop_name();
    draw_scriptPop_choices();
    return true;
}

void ScriptPop::draw_scriptPop_name() {
    e2d::LayerColor* layer = UiElements::layer(2 * m_.e, m_.hi, m_.w4 / 2, (m_.w4 - m_.hi) / 2);
    ReaderElements::addRowName(layer, "简繁转换");
    if (layer) addChild(layer);
}

// The three choices at the places of the last three items of the row (w4 / 2 + 2e, 3e, 4e).
void ScriptPop::draw_scriptPop_choices() {
    removeChildByName(kChoices);
    e2d::Node* choices = e2d::Node::create();
    if (!choices) return;
    Script chosen = BookProtocol::TypeFace_Script();
    float width = 0.9f * m_.e;
    for (int i = 0; i < 3; ++i) {
        // Centres a pill of 0.9e in its column: with w4 = 80 and e = 100 the pills start at 245,
        // 345 and 445.
        float x = m_.w4 / 2 + (2 + i) * m_.e + (m_.e - width) / 2;
        e2d::LayerColor* layer = UiElements::layer(width, m_.hi, x, (m_.w4 - m_.hi) / 2);
        if (!layer) continue;
        Script script = kScripts[i];
        ReaderElements::addTextPill(layer, kTexts[i], script == chosen,
                                    [this, script](e2d::Ref*) { jumpToScript(script); });
        choices->addChild(layer, 0, "ScriptPop@" + std::to_string(i));
    }
    addChild(choices, 0, kChoices);
}

void ScriptPop::jumpToScript(Script script) {
    // Checked before storing, so an unavailable script never reaches the settings.
    if (!ChineseScript::available(script)) {
        toast_.request("简繁转换不可用");
        return;
    }
    if (script == BookProtocol::TypeFace_Script()) return;
    // The enum's number is what gets stored, so renumbering Script would change the meaning of
    // saved choices.
    SQLStaff::update_staff_scriptmodel(static_cast<int>(script));
    scheduleOnce(
        [this](float) {
            // Removes the node holding the tapped pill, which is why it runs after the tap's
            // callback has returned.
            draw_scriptPop_choices();
            if (BookChapter* chapter = BookChapter::create_bookchapter_static()) chapter->refreshOfFromat();
        },
        kDelay, kStep);
}
