// One background swatch.
#include "reader/BackPop.h"

#include "reader/ThemePop.h"
#include "storage/SQLBack.h"
#include "storage/SQLStaff.h"
#include "ui/ScreenFactory.h"
#include "ui/UiElements.h"

namespace {
const char* const kRefresh = "BackPop@view";
constexpr float kDelay = 0.18f;

// Returns a pointer into the row itself, null when the key is missing, so it is good only while
// that row lives unchanged.
const e2d::Variant* field(const e2d::VariantMap& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() ? &it->second : nullptr;
}
}   // namespace

BackPop* BackPop::create_backPop_node(float width, float height, const e2d::VariantMap& row) {
    return ScreenFactory::create<BackPop>([&](BackPop* node) { return node->init_backPop(width, height, row); });
}

bool BackPop::init_backPop(float width, float height, const e2d::VariantMap& row) {
    if (!Node::init()) return false;
    row_ = row;
    setContentSize(e2d::Size(width, height));
    e2d::LayerColor* layer = UiElements::layer(width, height, 0, 0);
    // Without a layer the node still counts as created: it keeps its size in the panel but shows
    // nothing.
    if (!layer) return true;
    const e2d::Variant* day = field(row, "daymodel");
    const e2d::Variant* chosen = field(row, "backmodel");
    bool night = SQLStaff::get_staff_backModel();
    // A true "daymodel" marks a night row, since it is compared with the night setting: by day
    // such a row stays a button even if its "backmodel" is true. A row lacking either value is
    // never selected.
    bool selected = day && day->asBool() == night && chosen && chosen->asBool();
    const e2d::Variant* icon = field(row, selected ? "iconsed" : "icons");
    std::string frame = icon ? icon->asString() : std::string();
    if (selected) UiElements::addCentredSprite(layer, frame);
    else UiElements::addButton(layer, frame, [this](e2d::Ref* sender) { jumpToBack(sender); });
    addChild(layer);
    return true;
}

void BackPop::jumpToBack(e2d::Ref*) {
    const e2d::Variant* id = field(row_, "ID");
    const e2d::Variant* day = field(row_, "daymodel");
    if (!id) return;
    // A row without "daymodel" is stored as false, the day mode.
    SQLBack::update_back_backModel(id->asInt(), day && day->asBool());
    scheduleOnce([this](float) { draw_backPop_view(); }, kDelay, kRefresh);
}

void BackPop::draw_backPop_view() {
    // The menu is looked up only when the delay has run out; if there is none, the redraw is
    // skipped and the choice stays stored.
    if (ThemePop* menu = ThemePop::create_temePop_static()) menu->refreshOfBack();
}
