// Fuzzes the variant readings: the input is read as a string variant in every way, and its
// first bytes as an int and a double variant. Checked: an int reads back as itself through its
// string, and a finite double through its string to within the six digits that "%g" keeps.
#include <cmath>
#include <cstring>
#include <string>

#include "engine2d/Variant.h"
#include "fuzz/FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const e2d::Variant text{std::string(fuzz::asText(data, size))};
    (void)text.asInt();
    (void)text.asFloat();
    (void)text.asDouble();
    (void)text.asBool();
    (void)text.asMap();
    (void)text.asList();

    if (size >= sizeof(int)) {
        int n;
        std::memcpy(&n, data, sizeof n);
        const e2d::Variant number(n);
        if (e2d::Variant(number.asString()).asInt() != n) fuzz::fail("an int does not read back: " + number.asString());
    }
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data, sizeof d);
        const e2d::Variant number(d);
        (void)number.asInt();
        (void)number.asBool();
        double back = e2d::Variant(number.asString()).asDouble();
        if (std::isfinite(d) && std::fabs(back - d) > 1e-5 * std::fabs(d))
            fuzz::fail("a double does not read back: " + number.asString());
    }
    return 0;
}
