/*
 * Builds tagged values and converts them on reading. The type tag decides which member counts, and
 * each reading switches on it, so asking for another type converts or answers an empty value
 * instead of failing. The const readings leave the value alone, while the non-const asMap and
 * asList may replace it.
 */
#include "Variant.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace e2d {

Variant::Variant(bool v) : type_(Type::Bool), bool_(v) {}
Variant::Variant(int v) : type_(Type::Int), int_(v) {}
Variant::Variant(float v) : type_(Type::Float), float_(v) {}
Variant::Variant(double v) : type_(Type::Float), float_(v) {}
// A null pointer becomes an empty string, still of type String, so isNull is false for it.
Variant::Variant(const char* v) : type_(Type::String), string_(v ? v : "") {}
Variant::Variant(std::string v) : type_(Type::String), string_(std::move(v)) {}
Variant::Variant(VariantMap v) : type_(Type::Map), map_(std::move(v)) {}
Variant::Variant(VariantList v) : type_(Type::List), list_(std::move(v)) {}

namespace {

// A number outside int's range reads as the nearest int (a plain conversion would be
// undefined for a double and wrap around for a long); NaN reads as 0.
int clampedInt(double value) {
    if (std::isnan(value)) return 0;
    // The bounds are tested before the cast, as casting an out-of-range double is undefined; both
    // limits of int are exact in a double. Within them the fraction is cut towards zero: -2.7
    // gives -2.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int clampedInt(long value) { return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX)); }

}   // namespace

int Variant::asInt() const {
    switch (type_) {
    case Type::Bool: return bool_ ? 1 : 0;
    case Type::Int: return int_;
    case Type::Float: return clampedInt(float_);
    // strtol stops at the first character that is no digit, so "12abc" gives 12, and it saturates
    // at the limits of long on overflow, which the clamp then brings into int's range.
    case Type::String: return clampedInt(std::strtol(string_.c_str(), nullptr, 10));
    default: return 0;
    }
}

double Variant::asDouble() const {
    switch (type_) {
    case Type::Bool: return bool_ ? 1 : 0;
    case Type::Int: return int_;
    case Type::Float: return float_;
    case Type::String: return std::strtod(string_.c_str(), nullptr);
    default: return 0;
    }
}

float Variant::asFloat() const { return static_cast<float>(asDouble()); }

bool Variant::asBool() const {
    switch (type_) {
    case Type::Bool: return bool_;
    case Type::Int: return int_ != 0;
    case Type::Float: return float_ != 0;
    // The comparison is by exact text, so "", "0.0" and "False" all read as true.
    case Type::String: return string_ != "0" && string_ != "false";
    default: return false;
    }
}

std::string Variant::asString() const {
    switch (type_) {
    case Type::Bool: return bool_ ? "true" : "false";
    case Type::Int: return std::to_string(int_);
    case Type::Float: {
        char buf[64];
        // %g keeps six significant digits and drops trailing zeros: 2.0 becomes "2" and 1234567.0
        // becomes "1.23457e+06", so the text may not read back as the same number.
        std::snprintf(buf, sizeof buf, "%g", float_);
        return buf;
    }
    case Type::String: return string_;
    default: return "";
    }
}

// map_ and list_ hold entries only in a variant of that type, so a variant of another type
// answers its own empty member: nothing is shared between variants.
const VariantMap& Variant::asMap() const { return map_; }

const VariantList& Variant::asList() const { return list_; }

VariantMap& Variant::asMap() {
    // Assigning a whole new variant also resets the type and discards the old scalar, string or
    // list.
    if (type_ != Type::Map) *this = Variant(VariantMap());
    return map_;
}

VariantList& Variant::asList() {
    if (type_ != Type::List) *this = Variant(VariantList());
    return list_;
}

std::string textOf(const VariantMap& row, const std::string& key) {
    // find leaves the row as it is, where operator[] would insert the missing key.
    auto it = row.find(key);
    return it == row.end() ? std::string() : it->second.asString();
}

// The const reference selects the const asMap, so a row that holds no map reads as empty and is
// not converted.
std::string textOf(const Variant& row, const std::string& key) { return textOf(row.asMap(), key); }

bool Variant::operator==(const Variant& o) const {
    // No conversion takes place between types: Int 1 and Float 1.0 are unequal.
    if (type_ != o.type_) return false;
    switch (type_) {
    case Type::None: return true;
    case Type::Bool: return bool_ == o.bool_;
    case Type::Int: return int_ == o.int_;
    case Type::Float: return float_ == o.float_;
    case Type::String: return string_ == o.string_;
    case Type::Map: return map_ == o.map_;
    case Type::List: return list_ == o.list_;
    }
    return false;
}

}   // namespace e2d
