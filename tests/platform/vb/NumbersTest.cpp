/*
 * Checks how texts are read as numbers and how numbers are rounded to narrower types. Three
 * readers differ in strictness: val takes what it can from the start of a text, isNumber tests
 * whether the whole text is a number, and plainDecimal accepts only minus, digits and a point. The
 * conversions to 16 and 32 bits round halves to even first and check the range afterwards, and mod
 * and idiv round their operands in the same way. Failures come as vb::Error, whose number errorOf
 * hands to the tests.
 */
#include "platform/vb/Runtime.h"

#include <QLocale>

#include <gtest/gtest.h>

#include "support/VbErrors.h"
#include <clocale>
#include <cmath>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using testsupport::errorOf;

// Reading stops at the first character that does not fit, and a text with no number at its start
// gives 0. Blanks, tabs and line feeds are skipped even between digits, so "1 0" is 10, but a
// carriage return or no-break space ends the reading. An exponent without digits is dropped: "1e+"
// is 1. A number too small for a double becomes 0.
TEST(Val, ReadsTheNumberAtTheStartOfATypedText) {
    struct Case {
        QString text;
        double expected;
    };
    const Case cases[] = {
        {u"8人"_s, 8},       {u"人8"_s, 0},     {u" 12.5秒"_s, 12.5}, {u"1:02.3"_s, 1},    {u"1 0"_s, 10},
        {u"1e2"_s, 100},     {u"-.5x"_s, -0.5}, {u"+3"_s, 3},         {u"--3"_s, 0},       {u"1e"_s, 1},
        {u"0.0"_s, 0},       {u""_s, 0},        {u"1e+"_s, 1},        {u"2.5E-1"_s, 0.25}, {u"\t1\n2"_s, 12},
        {u"."_s, 0},         {u"-"_s, 0},       {u"5."_s, 5},         {u"1.2.3"_s, 1.2},   {u"\r5"_s, 0},
        {u"\u00a05"_s, 0},   {u"１２"_s, 0},    {u"&H10"_s, 0},       {u"- 7"_s, -7},      {u"1e-400"_s, 0},
        {u"10.51"_s, 10.51}, {u"3小组"_s, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::val(c.text), c.expected) << c.text.toStdString();
}

// Null and an unset Variant count as zero here and raise no error.
TEST(Val, NullAndEmptyReadZero) {
    EXPECT_EQ(vb::val(vb::Variant::null()), 0.0);
    EXPECT_EQ(vb::val(vb::Variant()), 0.0);
    EXPECT_EQ(vb::val(vb::Variant(u" 7.5"_s)), 7.5);
}

// Only the large end is an error; 1e-400 quietly reads as zero.
TEST(Val, ANumberBeyondTheRangeOfADoubleOverflows) {
    EXPECT_EQ(errorOf([] { vb::val(u"1e999"_s); }), vb::err::Overflow);
    EXPECT_EQ(errorOf([] { vb::val(u"-1e999"_s); }), vb::err::Overflow);
}

TEST(Val, UsesAPointWhateverTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    // Any comma-decimal locale that happens to be installed; the point must stay the separator.
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // Qt keeps a default locale apart from the C library's, so both are switched. This half runs
    // even where the German C locale is not installed.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(vb::val(u"12.5"_s), 12.5);
    // The comma is no separator, so the number ends before it.
    EXPECT_EQ(vb::val(u"12,5"_s), 12);
    EXPECT_EQ(vb::cstr(12.5), u"12.5"_s);
    EXPECT_EQ(vb::str(1234567.0), u" 1234567"_s);
    // Both settings are process-wide and would otherwise carry over into later tests.
    QLocale::setDefault(QLocale::c());
    if (switched) std::setlocale(LC_NUMERIC, saved.c_str());
}

// Stricter than val: "1 0" is refused, a tab does not count as a blank, and 1e999 gives false
// where val throws.
TEST(IsNumber, AcceptsOnlyAWholeNumberWithBlanksAround) {
    struct Case {
        QString text;
        bool expected;
    };
    const Case cases[] = {
        {u"0"_s, true},   {u" 12.5 "_s, true}, {u"-3"_s, true},   {u"1e3"_s, true},    {u".5"_s, true},
        {u"5."_s, true},  {u""_s, false},      {u"  "_s, false},  {u"8人"_s, false},   {u"1 0"_s, false},
        {u"1e"_s, false}, {u"."_s, false},     {u"\t1"_s, false}, {u"1e999"_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::isNumber(c.text), c.expected) << c.text.toStdString();
}

// Anything else gives nullopt and not 0, so a caller can tell a bad text from a real zero.
// Surrounding blanks, a plus sign and full-width digits are refused, while a trailing point is
// allowed.
TEST(PlainDecimal, ReadsOnlyAMinusDigitsAndOnePointAsTheNearestDouble) {
    struct Case {
        QString text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {u"10.23"_s, 10.23},      {u"-98765.4321"_s, -98765.4321},
        {u"0.1"_s, 0.1},          {u"7"_s, 7.0},
        {u"12."_s, 12.0},         {u""_s, std::nullopt},
        {u"1e5"_s, std::nullopt}, {u"inf"_s, std::nullopt},
        {u"nan"_s, std::nullopt}, {u"+1"_s, std::nullopt},
        {u"1-2"_s, std::nullopt}, {u"1.2.3"_s, std::nullopt},
        {u" 1"_s, std::nullopt},  {u"１"_s, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::plainDecimal(c.text), c.expected) << c.text.toStdString();
}

// 2.5 goes to 2 and 3.5 to 4. At the lower edge -32768.5 is still accepted, because its even
// neighbour is -32768.
TEST(Cint, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        double in;
        int expected;
    };
    const Case cases[] = {{2.5, 2},       {3.5, 4},         {-2.5, -2},       {1.5, 2},          {23.5, 24},
                          {0.5, 0},       {-0.5, 0},        {2.4999, 2},      {2.5001, 3},       {-1.5, -2},
                          {32767, 32767}, {-32768, -32768}, {32767.4, 32767}, {-32768.5, -32768}};
    for (const Case& c : cases)
        EXPECT_EQ(vb::cint(c.in), c.expected) << c.in;
}

TEST(Cint, OutsideSixteenBitsIsAnOverflow) {
    for (double x : {32767.5, 32768.0, -32768.6, -40000.0, 1e300, std::nan("")}) {
        try {
            vb::cint(x);
            ADD_FAILURE() << x;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), vb::err::Overflow);
            EXPECT_EQ(e.description(), u"溢出"_s);
        }
    }
}

TEST(Clng, RoundsLikeCintOverThirtyTwoBits) {
    EXPECT_EQ(vb::clng(40000.5), 40000);
    EXPECT_EQ(vb::clng(40001.5), 40002);
    EXPECT_EQ(vb::clng(-2147483648.0), INT32_MIN);
    // Halfway between 2147483647 and 2147483648 the even neighbour is the larger one, which is
    // past the 32-bit limit.
    EXPECT_EQ(errorOf([] { vb::clng(2147483647.5); }), vb::err::Overflow);
}

TEST(WholeNumbers, IntFixModAndIntegerDivision) {
    EXPECT_EQ(vb::intPart(2.7), 2);
    // intPart goes down to the next whole number, while fix drops the fraction towards zero.
    EXPECT_EQ(vb::intPart(-2.3), -3);
    EXPECT_EQ(vb::fix(-2.7), -2);
    EXPECT_EQ(vb::fix(2.7), 2);

    EXPECT_EQ(vb::mod(7, 3), 1);
    // The remainder takes the sign of the left operand, whatever the sign of the right one.
    EXPECT_EQ(vb::mod(-7, 3), -1);
    EXPECT_EQ(vb::mod(7, -3), 1);
    EXPECT_EQ(vb::mod(7.5, 3), 2); // 7.5 rounds to 8 first
    // In C++ this remainder is undefined behaviour on plain ints, so it needs its own handling.
    EXPECT_EQ(vb::mod(INT32_MIN, -1), 0);
    EXPECT_EQ(errorOf([] { vb::mod(5, 0); }), vb::err::DivisionByZero);
    // The divisor is rounded before the zero check, and 0.4 becomes 0.
    EXPECT_EQ(errorOf([] { vb::mod(5, 0.4); }), vb::err::DivisionByZero);

    EXPECT_EQ(vb::idiv(7, 2), 3);
    EXPECT_EQ(vb::idiv(-7, 2), -3);
    EXPECT_EQ(vb::idiv(9.5, 2), 5); // 9.5 rounds to 10 first
    EXPECT_EQ(errorOf([] { vb::idiv(5, 0); }), vb::err::DivisionByZero);
    // The quotient would be 2147483648, one more than 32 bits can hold.
    EXPECT_EQ(errorOf([] { vb::idiv(INT32_MIN, -1); }), vb::err::Overflow);
}

TEST(Single, RoundsToSinglePrecisionAndOverflowsBeyondIt) {
    EXPECT_EQ(vb::toSingle(0.1), 0.1f);
    // The nearest float to 0.1 is a different number once widened back to double.
    EXPECT_NE(static_cast<double>(vb::toSingle(0.1)), 0.1);
    EXPECT_EQ(errorOf([] { vb::toSingle(1e39); }), vb::err::Overflow);
    EXPECT_EQ(errorOf([] { vb::toSingle(-1e39); }), vb::err::Overflow);
}

} // namespace
