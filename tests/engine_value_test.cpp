// Values and globals: the number-to-text form, the decimal reader and how mixed values compare.
#include "engine/globals.h"
#include "engine/value.h"
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace kv {
namespace {

TEST(NumberText, WholeNumbersBareOthersWithTwoDecimals) {
    // Halves round away from zero, 0.125 to 0.13. The double nearest to 1.005 lies just below it,
    // so plain two-decimal printing would give 1.00 where 1.01 is wanted. Neither -0.0 nor -0.001
    // may show a minus sign.
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12, "12"},
        {-3, "-3"},
        {50, "50"},
        {1e9, "1000000000"},
        {0.5, "0.50"},
        {-0.7, "-0.70"},
        {2.197, "2.20"},
        {1.3 * 1.3, "1.69"},
        {0.125, "0.13"},
        {-0.125, "-0.13"},
        {1.005, "1.01"},
        {0.994, "0.99"},
        {0.995, "1.00"},
        {-0.001, "0.00"},
        {0.1 + 0.2, "0.30"},
        {123456.789, "123456.79"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.v), c.text) << c.v;
}

TEST(NumberText, HugeAndNonFiniteValuesStayReadable) {
    // Very large whole numbers go over to exponent form, while the fifteen digits two lines below
    // are still written out.
    EXPECT_EQ(numberText(1e20), "1e+20");
    EXPECT_EQ(numberText(-1e300), "-1e+300");
    EXPECT_EQ(numberText(999999999999999.0), "999999999999999");
    EXPECT_EQ(numberText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(numberText(std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(ParseNumber, AcceptsDecimalTextOnly) {
    const struct {
        const char* text;
        double v;
    } good[] = {{"12", 12},    {"-3", -3},        {"+4", 4},   {"0.50", 0.5}, {" 2.5\t", 2.5},
                {"1e3", 1000}, {"1.5E-2", 0.015}, {".5", 0.5}, {"5.", 5},     {"007", 7}};
    for (const auto& c : good) {
        // A value that no row expects, so a parse that returns true without storing its result is
        // caught.
        double v = -99;
        EXPECT_TRUE(parseNumber(c.text, v)) << c.text;
        EXPECT_DOUBLE_EQ(v, c.v) << c.text;
    }
    // The list holds forms that strtod would take, such as nan, inf and 0x10, besides a decimal
    // comma, inner blanks and 1e999, which is too large for a double.
    for (const char* bad : {"", "  ", "abc", "1x", "nan", "inf", "-inf", "0x10", "1e", "e5", "+", ".", "1 2",
                            "1,5", "--1", "1e999"}) {
        double v = -99;
        EXPECT_FALSE(parseNumber(bad, v)) << bad;
        // A refused text leaves the output alone, so a caller can put its default there first.
        EXPECT_EQ(v, -99) << bad;
    }
}

TEST(ValueTest, TextAndNumberConvertOnRead) {
    EXPECT_EQ(Value("2").num(), 2);
    EXPECT_EQ(Value(" 1.5 ").num(), 1.5);
    // Text that is no number reads as 0, which is also why "abc" is not truthy below.
    EXPECT_EQ(Value("acik").num(), 0);
    EXPECT_EQ(Value(2).str(), "2");
    EXPECT_EQ(Value(0.5).str(), "0.50");
    EXPECT_EQ(Value("x").str(), "x");
    // The fraction is dropped, not rounded to 2.
    EXPECT_EQ(Value(1.7).integer(), 1);
    // Truth is taken from the number itself: 0.5 counts as true although its whole part is 0.
    EXPECT_TRUE(Value(0.5).truthy());
    EXPECT_FALSE(Value("abc").truthy());
}

TEST(ValueTest, EqualityAcrossNumbersAndTexts) {
    EXPECT_EQ(Value(2), Value(2.0));
    EXPECT_EQ(Value("2"), Value(2));
    // With a number on one side the text is parsed, so "2.0" equals 2 even though 2 is written as
    // "2". Together with the texts compared below, equality is not transitive: "2" and "2.0" both
    // equal 2 but not each other.
    EXPECT_EQ(Value(2), Value("2.0"));
    EXPECT_EQ(Value("abc"), Value("abc"));
    EXPECT_FALSE(Value("2") == Value("2.0")); // two texts compare as texts
    EXPECT_FALSE(Value("abc") == Value(0));   // a text that is no number equals no number
    // Equality does not go through num(), which would turn both "" and "abc" into 0.
    EXPECT_FALSE(Value("") == Value(0));
    EXPECT_FALSE(Value(1) == Value(2));
}

TEST(GlobalsTest, MissingNamesReadAsZeroWithoutBeingCreated) {
    Globals g;
    EXPECT_EQ(g.get("nothing").num(), 0);
    EXPECT_EQ(g.str("nothing"), "0");
    EXPECT_FALSE(g.has("nothing"));
    g["mevcutdil"] = "2";
    EXPECT_EQ(g.num("mevcutdil"), 2);
    Value& slot = g["hiz"];
    // A hundred new names make the store grow while slot is held. A container that moves its
    // values on growth would leave slot dangling.
    for (int i = 0; i < 100; ++i) g["filler" + std::to_string(i)] = i;
    slot = 7; // a kept reference stays valid
    EXPECT_EQ(g.num("hiz"), 7);
}

TEST(GlobalsTest, StrictReadsOfUnwrittenNamesThrowNamingTheGlobal) {
    constexpr GlobalName zorluk{"zorluk"};
    // One row for each reading form, by GlobalName and by text, so the body below puts all of them
    // through the same checks.
    const struct {
        const char* form;
        std::function<void(Globals&)> read;
    } reads[] = {
        {"get", [&](Globals& g) { g.get(zorluk); }}, {"get by text", [](Globals& g) { g.get("zorluk"); }},
        {"num", [&](Globals& g) { g.num(zorluk); }}, {"str by text", [](Globals& g) { g.str("zorluk"); }},
        {"ref", [&](Globals& g) { g.ref(zorluk); }},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.form);
        // A new store for each form, since the write further down would hide the unset name from
        // the next one.
        Globals g;
        g.setStrict(true);
        try {
            r.read(g);
            ADD_FAILURE() << "an unwritten global was read without complaint";
        } catch (const UnsetGlobal& e) {
            EXPECT_NE(std::string(e.what()).find("`zorluk`"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(g.has(zorluk)) << "a failed read created the global";
        // Meant reads of a global that may be unwritten give 0 and create nothing.
        EXPECT_EQ(g.numOrZero(zorluk), 0);
        EXPECT_EQ(g.getOrZero(zorluk).str(), "0");
        EXPECT_FALSE(g.has(zorluk));
        // Once written, every form reads it; a kept reference sees later writes.
        g[zorluk] = 0.5;
        EXPECT_NO_THROW(r.read(g));
        Value& kept = g.ref(zorluk);
        // The text and the GlobalName lead to the same slot, and assigning changes the value in
        // place; the reference taken above therefore sees 2.
        g["zorluk"] = 2;
        EXPECT_EQ(kept.num(), 2);
        EXPECT_EQ(g.numOrZero(zorluk), 2);
    }
}

} // namespace
} // namespace kv
