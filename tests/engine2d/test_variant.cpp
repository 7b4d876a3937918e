/*
 * Checks how a Variant of one type reads when asked for another: text as numbers or bool, doubles
 * as int, null and scalars as containers. The first two tests run tables of inputs through the
 * same accessors, so a new case needs only a row. The last two nest a map in a list and write
 * through mismatched variants, with textOf fetching a map entry as text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine2d/Variant.h"

using e2d::Variant;

TEST(Variant, StringReadings) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // The number is the leading numeric part and the rest is dropped, so 12abc gives 12; text
    // without one gives 0. The bool has its own rule: here only "0" and "false" are false, so
    // empty text is true although it reads as 0.
    const Case cases[] = {
        {"12abc", 12, 12.0f, true}, {"", 0, 0.0f, true},       {"3.5x", 3, 3.5f, true},
        {"0", 0, 0.0f, false},      {"false", 0, 0.0f, false}, {"-1", -1, -1.0f, true},
        {"true", 0, 0.0f, true},    {"abc", 0, 0.0f, true},    {"007", 7, 7.0f, true},
    };
    for (const auto& c : cases) {
        Variant v(c.text);
        EXPECT_EQ(v.asInt(), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(v.asFloat(), c.asFloat) << c.text;
        EXPECT_EQ(v.asBool(), c.asBool) << c.text;
        EXPECT_EQ(v.asString(), c.text);
    }
}

// Numbers beyond int's range, from the database or a store record, read as the nearest int.
TEST(Variant, IntReadingsOutOfRange) {
    struct Case {
        Variant value;
        int asInt;
    };
    // Fractions drop toward zero: 2147483647.9 stays INT_MAX and -7.9 gives -7. NaN has no nearest
    // int and reads 0. The text 4294967297 is 2^32 + 1, which wrapping to 32 bits would turn into
    // 1.
    const Case cases[] = {
        {Variant(1e300), INT_MAX},          {Variant(-1e300), INT_MIN},       {Variant(2147483648.0), INT_MAX},
        {Variant(-2147483649.0), INT_MIN},  {Variant(2147483647.9), INT_MAX}, {Variant(-7.9), -7},
        {Variant(std::nan("")), 0},         {Variant(HUGE_VAL), INT_MAX},     {Variant("99999999999"), INT_MAX},
        {Variant("-99999999999"), INT_MIN}, {Variant("4294967297"), INT_MAX}, {Variant("2147483647"), INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.asInt(), c.asInt) << c.value.asString();
}

TEST(Variant, NothingAndContainers) {
    Variant none;
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.asInt(), 0);
    EXPECT_EQ(none.asString(), "");
    EXPECT_FALSE(none.asBool());

    e2d::VariantMap row{{"name", Variant("论语")}, {"ID", Variant("3")}};
    e2d::VariantList rows{Variant(row)};
    Variant list(rows);
    ASSERT_EQ(list.asList().size(), 1u);
    EXPECT_EQ(list.asList()[0].asMap().at("name").asString(), "论语");
    EXPECT_EQ(list.asList()[0].asMap().at("ID").asInt(), 3);
    EXPECT_TRUE(Variant(5).asMap().empty());
}

// A variant of another type lends no shared scratch map or list: what is written through one
// stays in that variant alone, and another variant's empty map stays empty.
TEST(Variant, WritesThroughAMismatchedVariantStayInIt) {
    Variant text("论语"), number(7);
    text.asMap()["name"] = Variant("大学");
    number.asList().push_back(Variant(1));
    EXPECT_TRUE(Variant("x").asMap().empty());
    // The cast makes this call on a const Variant, while the line above goes through a non-const
    // one.
    EXPECT_TRUE(static_cast<const Variant&>(Variant(3)).asList().empty());
    EXPECT_EQ(e2d::textOf(text, "name"), "大学");
    ASSERT_EQ(number.asList().size(), 1u);
    EXPECT_EQ(number.asList()[0].asInt(), 1);
    EXPECT_EQ(e2d::textOf(text, "missing"), "");
    EXPECT_EQ(e2d::textOf(Variant(5), "name"), "");
}
