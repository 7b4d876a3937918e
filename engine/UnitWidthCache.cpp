// The width tables of the line walks, one per font file and size.
#include "engine/UnitWidthCache.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "engine/BookProtocol.h"
#include "engine2d/Font.h"
#include "engine2d/Utf8.h"

UnitWidthCache::UnitWidthCache(const std::string& font, float size) : font_(font), size_(size), loaded_(true) {
    for (int c = 0; c < 128; ++c)
        ascii_[c] = stretch(BookProtocol::FileUtils_BookOfTTF(std::string(1, static_cast<char>(c)), font, size));
    for (int i = 0; i < kMeasuredCount; ++i)
        measured_[i] = stretch(BookProtocol::FileUtils_BookOfTTF(textunits::kMeasuredSet[i], font, size));
}

float UnitWidthCache::other(char32_t cp) const {
    if (!loaded_) return 0;
    auto it = other_.find(cp);
    if (it == other_.end())
        it = other_.emplace(cp, stretch(BookProtocol::FileUtils_BookOfTTF(e2d::utf8::encode(cp), font_, size_))).first;
    return it->second;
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
