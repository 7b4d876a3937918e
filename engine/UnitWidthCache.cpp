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

// Every member is E2 80 xx, E3 80 xx or EF BC xx: one table per leading pair, indexed by the
// last byte's low six bits, holding the member's index or -1.
struct MemberTable {
    std::array<std::array<signed char, 64>, 3> index;
    MemberTable() {
        for (auto& row : index) row.fill(-1);
        for (int i = 0; i < UnitWidthCache::kMeasuredCount; ++i) {
            const auto* p = reinterpret_cast<const unsigned char*>(kMeasuredSet[i]);
            index[row(p)][p[2] & 0x3F] = static_cast<signed char>(i);
        }
    }
    static int row(const unsigned char* p) {
        if (p[0] == 0xE2 && p[1] == 0x80) return 0;
        if (p[0] == 0xE3 && p[1] == 0x80) return 1;
        if (p[0] == 0xEF && p[1] == 0xBC) return 2;
        return -1;
    }
};

const MemberTable& members() {
    static const MemberTable table;
    return table;
}

}  // namespace

int UnitWidthCache::measuredIndex(const unsigned char* p, bool withDigits) {
    int row = MemberTable::row(p);   // ideographs (E4..E9) leave here
    if (row < 0 || (p[2] & 0xC0) != 0x80) return -1;
    int index = members().index[row][p[2] & 0x3F];
    if (!withDigits && index >= kPunctuationCount) return -1;
    return index;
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
