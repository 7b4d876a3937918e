// The engine's variant value: nothing, a bool, an int, a float, a string, a map or a list.
// Database rows and store records travel as maps of strings; the readings below convert them.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace e2d {

class Variant;
using VariantMap = std::map<std::string, Variant>;
using VariantList = std::vector<Variant>;

class Variant {
public:
    enum class Type { None, Bool, Int, Float, String, Map, List };

    Variant() = default;
    Variant(bool v);
    Variant(int v);
    Variant(float v);
    Variant(double v);
    Variant(const char* v);
    Variant(std::string v);
    Variant(VariantMap v);
    Variant(VariantList v);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }

    // Readings. A string reads as its leading decimal number (0 when there is none) for
    // asInt, its leading decimal fraction for asFloat, and as false for asBool only when it is
    // "0" or "false". Nothing reads as 0, "" and false. asInt of a number beyond int's range
    // is the nearest int, of NaN 0.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // The map and list of a variant of another type are empty (the variant's own, never one
    // shared with other variants).
    const VariantMap& asMap() const;
    const VariantList& asList() const;
    VariantMap& asMap();     // turns a variant that holds no map into an empty map first
    VariantList& asList();   // turns a variant that holds no list into an empty list first

    bool operator==(const Variant& other) const;

private:
    Type type_ = Type::None;
    bool bool_ = false;
    int int_ = 0;
    double float_ = 0;
    std::string string_;
    VariantMap map_;
    VariantList list_;
};

// The text under `key` of a row (a map, or a variant that holds one): what database rows and
// store records are read with; "" when the key is missing.
std::string textOf(const VariantMap& row, const std::string& key);
std::string textOf(const Variant& row, const std::string& key);

}   // namespace e2d
