// Cutting a one-line text to a width.
#include "ui/TextFit.h"

#include "engine/BookProtocol.h"
#include "engine2d/Utf8.h"

std::string TextFit::fit(const std::string& text, const std::string& font, float size, float width, Keep keep) {
    if (BookProtocol::FileUtils_BookOfTTF(text, font, size) <= width) return text;
    const std::u32string chars = e2d::utf8::decode(text);
    const std::string mark = "…";
    auto candidate = [&](size_t n) {
        return keep == Keep::Start ? e2d::utf8::encode(chars.substr(0, n)) + mark
                                   : mark + e2d::utf8::encode(chars.substr(chars.size() - n));
    };
    // The most characters that fit with the mark (widths grow with the count).
    size_t lo = 0, hi = chars.size();
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (BookProtocol::FileUtils_BookOfTTF(candidate(mid), font, size) <= width) lo = mid;
        else hi = mid - 1;
    }
    return candidate(lo);
}
