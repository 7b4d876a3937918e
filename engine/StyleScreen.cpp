/*
 * Sorts a width into one of three screen classes, using the override when one is set and otherwise
 * asking the director at each call.
 */
#include "engine/StyleScreen.h"

#include "engine2d/Director.h"

std::optional<float>& StyleScreen::override_() {
    static std::optional<float> width;
    return width;
}

float StyleScreen::visibleWidth() {
    if (override_()) return *override_();
    return e2d::Director::getInstance()->getVisibleSize().width;
}

StyleScreen::Class StyleScreen::classOf(float width) {
    // Both bounds are inclusive: 1080 is already a large phone.
    if (width >= kTabletWidth) return Class::Tablet;
    if (width >= kLargePhoneWidth) return Class::LargePhone;
    return Class::Phone;
}

void StyleScreen::setVisibleWidthOverride(std::optional<float> width) { override_() = width; }
