/*
 * Spells counts in Chinese by walking the decimal digits from the thousands down; chineseNumber
 * splits larger values at 万 and runs the same walk on each half, and approximateCount cuts to
 * hundreds before calling it.
 */
#include "tools/bookgen/ChineseNumber.h"

namespace bookgen {

namespace {

const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

// 1..9999; `leading` is false when a higher unit precedes (so 10 reads 一十 there).
std::string belowTenThousand(long n, bool leading) {
    const char* const units[] = {"千", "百", "十", ""};
    const long scale[] = {1000, 100, 10, 1};
    std::string out;
    bool zero = false;
    for (int k = 0; k < 4; ++k) {
        const long d = (n / scale[k]) % 10;
        if (d == 0) {
            if (!out.empty()) zero = true;
            continue;
        }
        if (zero) out += kDigits[0];
        zero = false;
        // A leading 一 is dropped before 十, so 12 reads 十二 while 112 reads 一百一十二.
        if (!(leading && out.empty() && k == 2 && d == 1)) out += kDigits[d];
        out += units[k];
    }
    return out;
}

}   // namespace

std::string chineseNumber(long n) {
    if (n <= 0) return kDigits[0];
    if (n < 10000) return belowTenThousand(n, true);
    const long high = n / 10000, low = n % 10000;
    std::string out = belowTenThousand(high, true) + "万";
    // A low half under 1000 needs 零 for its missing thousands: 30080 gives 三万, then 零, then 八十.
    if (low > 0) out += (low < 1000 ? kDigits[0] : "") + belowTenThousand(low, false);
    return out;
}

std::string approximateCount(long n) {
    if (n < 100) return chineseNumber(n);
    const long rounded = n / 100 * 100;
    return chineseNumber(rounded) + (rounded == n ? "" : "余");
}

}   // namespace bookgen
