// ReadPop: the reading-settings panel of five rows: the characters shown (ScriptPop), the
// punctuation rule ("标点避头尾" and its on/off switch "ReadPop@Kinsoku"), font size (minus, display "ReadPop@Font",
// plus, typeface), the four formats (FormatPop) and the backgrounds (BackPop). Font changes are refused with a toast at
// the size limits; otherwise the setting moves one step and the page is laid out again 0.18 s later, as it is after the
// switch. Height 5 (a + b).
#pragma once
#include <string>

#include "engine2d/Node.h"
#include "reader/PanelMetrics.h"
#include "ui/ScreenToast.h"

namespace e2d {
class Ref;
}

class ReadPop : public e2d::Node {
public:
    ReadPop() = default;
    static ReadPop* create_readPop_node();
    bool init_readPop();
    float get_readPop_height() const { return kRows * (m_.a + m_.b); }

    void jumpToFontPlus(e2d::Ref* sender);
    void jumpToFontSub(e2d::Ref* sender);
    void jumpToTypeface(e2d::Ref* sender);
    void jumpToKinsoku(e2d::Ref* sender);   // the switch: store, lay out again
    void draw_readPop_menu();               // new size shown, page laid out again
    void draw_readPop_toast(const std::string& message) { toast_.request(message); }
    void refreshOfFormat();   // redraw row 2
    void refreshOfBack();     // redraw row 1

    // The font-size setting one step larger or smaller: stored at once, the metrics
    // forgotten. At the screen class's limit nothing changes and the toast text is answered
    // ("已到达最大字号" / "已到达最小字号"); "" when the step was made.
    static std::string stepFontSize(bool larger);

private:
    void draw_readPop_interval();
    void draw_readPop_rows();
    void draw_readPop_separators();
    void draw_readPop_fontPlus();
    void draw_readPop_fontSub();
    void draw_readPop_typeface();
    void draw_readPop_font();
    void draw_readPop_format();
    void draw_readPop_back();
    void draw_readPop_kinsoku();   // the row's name and its switch
    e2d::Node* addRow(float y);
    void addFontButton(float x, const char* icon, void (ReadPop::*action)(e2d::Ref*));
    void jumpToFont(bool larger);

    PanelMetrics m_;
    e2d::Node* backRow_ = nullptr;      // row 1, owned by the tree
    e2d::Node* formatRow_ = nullptr;    // row 2
    e2d::Node* fontRow_ = nullptr;      // row 3
    e2d::Node* kinsokuRow_ = nullptr;   // row 4
    e2d::Node* scriptRow_ = nullptr;    // row 5
    static constexpr int kRows = 5;
    ScreenToast toast_{this, "ReadPop@toast"};
};
