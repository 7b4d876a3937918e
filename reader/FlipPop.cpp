// The flip-mode panel.
#include "reader/FlipPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/SpriteFrameCache.h"
#include "reader/FlipNode.h"
#include "storage/SQLFlip.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/UiElements.h"

// Builds the panel from the bottom up: a separator line, a background row above it, and the
// choices inside that row. The metrics must be computed first, since each later step takes its
// sizes from them, and the row must exist before the list is filled. After a mode change only the
// row's contents are rebuilt, from freshly read database rows.
FlipPop* FlipPop::create_flipPop_node() {
    return ScreenFactory::create<FlipPop>([](FlipPop* pop) { return pop->init_flipPop(); });
}

bool FlipPop::init_flipPop() {
    if (!Node::init()) return false;
    draw_flipPop_interval();
    draw_flipPop_separator();
    draw_flipPop_row();
    draw_flipPop_list();
    return true;
}

void FlipPop::draw_flipPop_interval() {
    m_ = PanelMetrics::compute(e2d::SpriteFrameCache::getInstance());
    setContentSize(e2d::Size(m_.visible.width, m_.a + m_.b));
}

void FlipPop::draw_flipPop_separator() {
    if (e2d::LayerColor* line = UiElements::layer(m_.visible.width, m_.a, 0, 0)) {
        UiElements::addFillingSprite(line, DefaultFrames::kDarkLine);
        addChild(line);
    }
}

void FlipPop::draw_flipPop_row() {
    e2d::LayerColor* row = UiElements::layer(m_.visible.width, m_.b, 0, m_.a);
    if (!row) return;
    UiElements::addFillingSprite(row, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f());
    addChild(row);
    // Set only once the layer exists; the list and the refresh both do nothing while it is null.
    row_ = row;
}

void FlipPop::draw_flipPop_list() {
    if (!row_) return;
    e2d::VariantList rows;
    SQLFlip::get_flip_vector(rows);
    // Centres the choices vertically in the row: with a row of 100 and a choice of 60 they start
    // at y = 20.
    float y = (m_.b - m_.hi) / 2;
    // At most four choices are shown; further rows are ignored. The x position follows the index,
    // so a choice that cannot be created leaves its place empty and the others do not shift.
    for (size_t i = 0; i < rows.size() && i < 4; ++i) {
        e2d::LayerColor* slot = UiElements::layer(m_.e, m_.hi, m_.choiceX(int(i)), y);
        FlipNode* choice = FlipNode::create_flipNode_node(m_.e, m_.hi, rows[i].asMap());
        if (!slot || !choice) continue;
        slot->addChild(choice);
        row_->addChild(slot);
    }
}

void FlipPop::refreshOfFlip() {
    if (!row_) return;
    row_->removeAllChildren();
    // Clearing the row took its background away too. It goes back before the choices so that it
    // lies beneath them.
    UiElements::addFillingSprite(row_, DefaultFrames::kWhite, BookProtocol::Book_Folivra_color_28231f());
    draw_flipPop_list();
}
