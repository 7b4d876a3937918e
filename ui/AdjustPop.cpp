// The brightness overlay.
#include "ui/AdjustPop.h"

#include <optional>

#include "engine2d/Director.h"
#include "engine2d/LayerColor.h"
#include "storage/SQLStaff.h"
#include "storage/SettingsVersion.h"
#include "ui/ScreenFactory.h"

namespace {
// An empty value means not read yet, which keeps it distinct from a stored brightness of 0.
struct Cached {
    unsigned long settings = 0;   // the settings version it was read at
    std::optional<float> value;
};

// The one cache shared by all overlays. Each access compares versions first, so a value read under
// older settings is dropped before anyone sees it.
Cached& cachedBrightness() {
    static Cached cached;
    if (cached.settings != SettingsVersion::current()) {
        cached.value.reset();
        cached.settings = SettingsVersion::current();
    }
    return cached;
}
}   // namespace

float AdjustPop::brightness() {
    std::optional<float>& cached = cachedBrightness().value;
    if (!cached) {
        float value = 200;
        // Sets the default again in case the failed read changed value. The default is cached too,
        // so the read is not repeated until the cache is cleared.
        if (!SQLStaff::get_staff_screenmodel(value)) value = 200;
        cached = value;
    }
    return *cached;
}

void AdjustPop::forgetBrightness() { cachedBrightness().value.reset(); }

AdjustPop* AdjustPop::create_adjustPop_node() {
    return ScreenFactory::create<AdjustPop>([](AdjustPop* pop) { return pop->init_adjustPop(); });
}

bool AdjustPop::init_adjustPop() {
    if (!Node::init()) return false;
    draw_adjustPop_scene();
    return true;
}

// A brightness of 150 gives opacity 50; fractions are cut off, so 149.5 also gives 50.
uint8_t AdjustPop::opacityFor(float brightness) {
    // The low 8 bits of the unsigned difference: 0..200 maps to 200..0.
    return static_cast<uint8_t>(static_cast<unsigned>(200.0f - brightness) & 0xFFu);
}

void AdjustPop::draw_adjustPop_scene() {
    float brightness = AdjustPop::brightness();
    e2d::Size visible = e2d::Director::getInstance()->getVisibleSize();
    e2d::LayerColor* dim = e2d::LayerColor::create(e2d::Color4B(0, 0, 0, 255), visible.width, visible.height);
    if (!dim) return;
    dim->setAnchorPoint(e2d::Vec2(0, 0));
    dim->setPosition(0, 0);
    // Replaces the full opacity the layer was created with.
    dim->setOpacity(opacityFor(brightness));
    addChild(dim);
}

void AdjustPop::adjustOfBrightness() {
    // The old layer must go first, or the two would stack and darken the screen further.
    removeAllChildren();
    draw_adjustPop_scene();
}
