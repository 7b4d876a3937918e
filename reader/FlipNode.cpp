// One flip-mode choice.
#include "reader/FlipNode.h"

#include "reader/ChoiceNode.h"
#include "reader/ThemePop.h"
#include "storage/SQLFlip.h"
#include "ui/ScreenFactory.h"

namespace {
// Draws one choice from its database row and handles its tap: the row's ID is stored as the chosen
// mode, and after a short delay the open menu is asked to redraw the panel, which replaces this
// node with a fresh one.
const char* const kRefresh = "FlipNode@view";
constexpr float kDelay = 0.18f;

}   // namespace

FlipNode* FlipNode::create_flipNode_node(float width, float height, const e2d::VariantMap& row) {
    return ScreenFactory::create<FlipNode>([&](FlipNode* node) { return node->init_flipNode(width, height, row); });
}

bool FlipNode::init_flipNode(float width, float height, const e2d::VariantMap& row) {
    if (!Node::init()) return false;
    // A copy is kept because the tap needs the ID long after the caller's row list is gone.
    row_ = row;
    auto selected = row.find("flipmodel");
    ChoiceNode::draw(this, width, height, e2d::textOf(row, "sprite"),
                     selected != row.end() && selected->second.asBool(),
                     [this](e2d::Ref* sender) { jumpToFlip(sender); });
    return true;
}

void FlipNode::jumpToFlip(e2d::Ref*) {
    auto id = row_.find("ID");
    if (id == row_.end()) return;
    SQLFlip::update_flip_model(id->second.asInt());
    // The redraw removes this very node, so it waits for the scheduler and does not run inside the
    // button's own callback.
    scheduleOnce([this](float) { draw_flipNode_view(); }, kDelay, kRefresh);
}

void FlipNode::draw_flipNode_view() {
    // The menu may have closed during the delay; then there is nothing to redraw.
    if (ThemePop* menu = ThemePop::create_temePop_static()) menu->refreshOfFlip();
}
