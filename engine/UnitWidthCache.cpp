#include "engine/UnitWidthCache.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "engine/BookProtocol.h"
#include "engine2d/Font.h"

namespace {

// In the order in which they are tested; the last ten count only for line breaking.
constexpr const char* kMeasuredSet[UnitWidthCache::kMeasuredCount] = {
    "。", "，", "、", "；", "：", "？", "！", "“", "”", "‘", "’", "（", "）", "—",
    "《", "》", "【", "】", "「", "」", "『", "』", "〈", "〉",
    "１", "２", "３", "４", "５", "６", "７", "８", "９", "０"};

unsigned packUnit(const unsigned char* p) { return (p[0] << 16) | (p[1] << 8) | p[2]; }

struct PackedSet {
    std::array<unsigned, UnitWidthCache::kMeasuredCount> codes{};
    PackedSet() {
        for (int i = 0; i < UnitWidthCache::kMeasuredCount; ++i)
            codes[i] = packUnit(reinterpret_cast<const unsigned char*>(kMeasuredSet[i]));
    }
};

const PackedSet& packedSet() {
    static const PackedSet set;
    return set;
}

}  // namespace

int UnitWidthCache::measuredIndex(const unsigned char* p, bool withDigits) {
    // Every member begins with E2, E3 or EF; ideographs (E4..E9) leave at once.
    if (p[0] != 0xE2 && p[0] != 0xE3 && p[0] != 0xEF) return -1;
    unsigned code = packUnit(p);
    const auto& codes = packedSet().codes;
    int count = withDigits ? kMeasuredCount : kPunctuationCount;
    for (int i = 0; i < count; ++i)
        if (codes[i] == code) return i;
    return -1;
}

const char* UnitWidthCache::measuredUnit(int index) { return kMeasuredSet[index]; }

UnitWidthCache::UnitWidthCache(const std::string& font, float size) {
    for (int c = 0; c < 128; ++c)
        ascii_[c] = stretch(BookProtocol::FileUtils_BookOfTTF(std::string(1, static_cast<char>(c)), font, size));
    for (int i = 0; i < kMeasuredCount; ++i)
        measured_[i] = stretch(BookProtocol::FileUtils_BookOfTTF(kMeasuredSet[i], font, size));
}

const UnitWidthCache& UnitWidthCache::get(const std::string& font, float size) {
    using Key = std::pair<std::string, long>;
    static std::map<Key, std::unique_ptr<UnitWidthCache>> tables;
    static const UnitWidthCache* last = nullptr;   // pagination asks for one table per paragraph
    static Key lastKey;

    Key key{font, std::lround(size * 64)};
    if (last && key == lastKey) return *last;
    auto it = tables.find(key);
    if (it == tables.end()) {
        // A font that cannot be loaded now measures 0 everywhere; it is not remembered, so the
        // widths are measured once the file can be loaded.
        if (!e2d::FontFace::get(font, size)) {
            static const UnitWidthCache* zeros = new UnitWidthCache();
            return *zeros;
        }
        it = tables.emplace(key, std::unique_ptr<UnitWidthCache>(new UnitWidthCache(font, size))).first;
    }
    last = it->second.get();
    lastKey = std::move(key);
    return *last;
}
