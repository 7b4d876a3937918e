// Stretched widths of the characters that the line breaker and the cutter measure one by one:
// every ASCII character, the measured set (Chinese punctuation, then the full-width digits) and
// every character of two or four UTF-8 bytes (accented Latin letters, "·", characters outside
// the basic plane). One table per font file and size, filled from the same measurement as
// BookProtocol::FileUtils_BookOfTTF, so a cached width is exactly a fresh measurement. The
// widths of two- and four-byte characters are measured the first time they are met.
#pragma once
#include <array>
#include <string>
#include <unordered_map>

#include "engine/TextUnits.h"

class UnitWidthCache {
public:
    static constexpr double kStretch = 1.15;
    static constexpr int kPunctuationCount = textunits::kPunctuationCount;
    static constexpr int kMeasuredCount = textunits::kMeasuredCount;

    // The table of a font file at a size (sizes that round to the same 1/64 share one table,
    // as they share one face). A font that cannot be loaded measures every character as 0.
    static const UnitWidthCache& get(const std::string& font, float size);

    // Index in the measured set of the three-byte character starting at p, or -1. With
    // `withDigits` false the full-width digits are not members (the cutter's set).
    static int measuredIndex(const unsigned char* p, bool withDigits) {
        return textunits::measuredIndex(p, withDigits);
    }
    static const char* measuredUnit(int index) { return textunits::kMeasuredSet[index]; }

    float ascii(unsigned char c) const { return ascii_[c & 0x7F]; }   // measured × 1.15
    float measured(int index) const { return measured_[index]; }      // measured × 1.15
    float other(char32_t cp) const;                                   // measured × 1.15

    // The stretched width the walks add for one measured character.
    static float stretch(float measuredWidth) { return static_cast<float>(measuredWidth * kStretch); }

private:
    UnitWidthCache() = default;   // every width 0
    UnitWidthCache(const std::string& font, float size);
    std::string font_;
    float size_ = 0;
    bool loaded_ = false;
    std::array<float, 128> ascii_{};
    std::array<float, kMeasuredCount> measured_{};
    mutable std::unordered_map<char32_t, float> other_;
};
