// ProgressMark: how far a running download is (DownloadProgress), drawn in the place of its
// "下载中" caption: when the answer declared its length, the caption gives way to a label of
// the whole percentage received after a prefix ("下载中 42%", label "ProgressMark@Percent"),
// centred in the area; without a length the caption stays and a short bar
// ("ProgressMark@Bar") moves to and fro along the bottom edge of the area. Re-read every
// frame; while no download of the key is running the caption is shown alone.
#pragma once
#include <string>

#include "engine2d/Node.h"
#include "engine2d/Types.h"

namespace e2d {
class Label;
class LayerColor;
}   // namespace e2d

class ProgressMark : public e2d::Node {
public:
    static constexpr const char* kName = "ProgressMark";

    struct Look {
        std::string prefix, font;   // text before the percentage; its typeface
        float fontSize = 0;
        e2d::Color3B colour;   // of the text and the bar
    };
    // A mark filling an area of `size` (placed at its origin) for the download of `key`, standing
    // in for `caption` (a node of the same area, not retained; may be null).
    static ProgressMark* create(const std::string& key, const e2d::Size& size, e2d::Node* caption, const Look& look);

    // The percentage text of a state ("42%"), "" when no length is known.
    static std::string percentText(int percent);

private:
    bool init(const std::string& key, const e2d::Size& size, e2d::Node* caption, const Look& look);
    void show(float dt);

    std::string key_;
    Look look_;
    e2d::Node* caption_ = nullptr;   // owned by the tree, a sibling that goes with the mark
    float time_ = 0;
    int shown_ = -2;                   // the percentage on screen; -1 the bar, -2 nothing yet
    e2d::Label* percent_ = nullptr;    // owned by the tree
    e2d::LayerColor* bar_ = nullptr;   // owned by the tree
};
