// StyleScreen: the screen class, the one place of its widths (tablet from 1536, large phone from
// 1080, phone below), which chooses the sprite sheets (AppProtocol) and the text styles. The
// current class is read from the visible width afresh on every call; tests fix the width with
// an override instead of opening a view.
#pragma once
#include <optional>

class StyleScreen {
public:
    // In the order of the sheets of a family (AppProtocol::SpriteFrame_families).
    enum class Class { Tablet = 0, LargePhone = 1, Phone = 2 };
    static constexpr float kTabletWidth = 1536, kLargePhoneWidth = 1080;

    static float visibleWidth();   // the override when set, else the director's visible width
    static Class current() { return classOf(visibleWidth()); }
    static Class classOf(float width);

    // The value for the current screen class.
    template <class T>
    static T pick(T tablet, T largePhone, T phone) {
        switch (current()) {
        case Class::Tablet: return tablet;
        case Class::LargePhone: return largePhone;
        default: return phone;
        }
    }

    static void setVisibleWidthOverride(std::optional<float> width);

private:
    static std::optional<float>& override_();
};
