// ScriptPop: the characters row of the reading-settings panel: the name "简繁转换" and three
// choices, "原文" (as the book is written), "简体" and "繁體", named "ScriptPop@0" to "@2"; the
// chosen one in the accent colour. A choice is stored at once and, 0.18 s later, the row is
// redrawn and the page read and laid out again in the new characters. Without OpenCC's data
// for a direction its choice changes nothing and says so ("简繁转换不可用").
#pragma once
#include "engine/ChineseScript.h"
#include "engine2d/Node.h"
#include "reader/PanelMetrics.h"
#include "ui/ScreenToast.h"

class ScriptPop : public e2d::Node {
public:
    ScriptPop() = default;
    // The content of a panel row of the metrics `m` (the row's size).
    static ScriptPop* create_scriptPop_node(const PanelMetrics& m);
    bool init_scriptPop(const PanelMetrics& m);

    void jumpToScript(Script script);

private:
    void draw_scriptPop_name();
    void draw_scriptPop_choices();

    PanelMetrics m_;
    ScreenToast toast_{this, "ScriptPop@toast"};
};
