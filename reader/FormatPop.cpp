// One format choice.
#include "reader/FormatPop.h"

#include "reader/ChoiceNode.h"
#include "reader/ThemePop.h"
#include "storage/SQLFormat.h"
#include "ui/ScreenFactory.h"

namespace {
const char* const kRefresh = "FormatPop@view";
constexpr float kDelay = 0.18f;
}   // namespace

FormatPop* FormatPop::create_formatPop_node(float width, float height, const e2d::VariantMap& row) {
    return ScreenFactory::create<FormatPop>([&](FormatPop* node) { return node->init_formatPop(width, height, row); });
}

bool FormatPop::init_formatPop(float width, float height, const e2d::VariantMap& row) {
    if (!Node::init()) return false;
    // The row is copied because the tap handler reads "ID" from it later, when the caller's list
    // may be gone.
    row_ = row;
    auto icon = row.find("icons");
    auto selected = row.find("formatmodel");
    // A row without "icons" gives an empty frame name, and one without "formatmodel" is drawn as
    // not selected.
    ChoiceNode::draw(this, width, height, icon != row.end() ? icon->second.asString() : std::string(),
                     selected != row.end() && selected->second.asBool(),
                     [this](e2d::Ref* sender) { jumpToFormat(sender); });
    return true;
}

void FormatPop::jumpToFormat(e2d::Ref*) {
    auto id = row_.find("ID");
    // Without an "ID" there is nothing to store, so the tap ends here and no redraw is scheduled.
    if (id == row_.end()) return;
    SQLFormat::update_format_model(id->second.asInt());
    scheduleOnce([this](float) { draw_formatPop_view(); }, kDelay, kRefresh);
}

void FormatPop::draw_formatPop_view() {
    // The refresh rebuilds the format row that holds this choice, so nothing of this node may be
    // used after the call.
    if (ThemePop* menu = ThemePop::create_temePop_static()) menu->refreshOfFormat();
}
