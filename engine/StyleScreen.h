// The screen class the text styles are chosen by, from the visible width read afresh on every
// call: tablet from 1536, large phone from 1080, phone below. Tests fix the width with an
// override instead of opening a view.
#pragma once
#include <optional>

class StyleScreen {
public:
    enum class Class { Tablet, LargePhone, Phone };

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
