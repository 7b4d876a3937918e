// Stretched widths of the units that the line breaker and the cutter measure one by one:
// every ASCII character and the measured set (Chinese punctuation, then the full-width digits).
// One table per font file and size, filled from the same measurement as
// BookProtocol::FileUtils_BookOfTTF, so a cached width is exactly a fresh measurement.
#pragma once
#include <array>
#include <string>

class UnitWidthCache {
public:
    static constexpr double kStretch = 1.15;
    static constexpr int kPunctuationCount = 24;   // members before the full-width digits
    static constexpr int kMeasuredCount = 34;      // punctuation plus the ten digits

    // The table of a font file at a size (sizes that round to the same 1/64 share one table,
    // as they share one face). A font that cannot be loaded measures every unit as 0.
    static const UnitWidthCache& get(const std::string& font, float size);

    // Index in the measured set of the three-byte unit starting at p, or -1. With
    // `withDigits` false the full-width digits are not members (the cutter's set).
    static int measuredIndex(const unsigned char* p, bool withDigits);
    static const char* measuredUnit(int index);    // UTF-8 of member `index`

    float ascii(unsigned char c) const { return ascii_[c & 0x7F]; }  // measured × 1.15
    float measured(int index) const { return measured_[index]; }     // measured × 1.15

    // The stretched width the walks add for one measured unit.
    static float stretch(float measuredWidth) { return static_cast<float>(measuredWidth * kStretch); }

private:
    UnitWidthCache() = default;   // every width 0
    UnitWidthCache(const std::string& font, float size);
    std::array<float, 128> ascii_{};
    std::array<float, kMeasuredCount> measured_{};
};
