// ChapterPop: the page background, the selected background picture of the current day/night
// mode tiled over the visible size (floor(V / frame) tiles each way, each stretched to fill its
// share). A frame larger than the screen in either direction draws nothing.
#pragma once
#include "engine2d/Node.h"

class ChapterPop : public e2d::Node {
public:
    ChapterPop() = default;
    static ChapterPop* create_chapterPop_node();   // nullptr when the node cannot initialise
    bool init_chapterPop();
    void draw_chapterPop_refresh();   // remove all children, draw again

private:
    void draw_chapterPop_scene();
};
