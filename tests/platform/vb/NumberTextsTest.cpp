/*
 * Pins down how numbers become text, mostly with tables of inputs and exact results. The str forms
 * keep the sign's place with a blank and drop the zero before the point, while the cstr forms have
 * no blank and write that zero. Masks, zero padding and cutting to two decimals each have their
 * own rules for rounding and width. The last tests cover reading the texts back with val, and
 * infinities and NaNs, which shownNumber turns into text, whereas the plain conversions throw on
 * an infinity.
 */
#include "platform/vb/Runtime.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

struct Case {
    double in;
    QString expected;
};

// Fifteen significant digits are kept, so 0.1 + 0.2, which is slightly more than 0.3 as a double,
// prints as .3. Plain notation holds for 123456789012345 and .0001, while 1e15 and 1e-5 switch to
// an exponent of at least two digits. Negative zero loses its sign and gets the blank.
TEST(Str, PutsABlankBeforeNonNegativeNumbersAndNoZeroBeforeThePoint) {
    const Case cases[] = {
        {25, u" 25"_s},
        {-3, u"-3"_s},
        {12.5, u" 12.5"_s},
        {0.5, u" .5"_s},
        {-0.5, u"-.5"_s},
        {0, u" 0"_s},
        {-0.0, u" 0"_s},
        {12.50, u" 12.5"_s},
        {0.1 + 0.2, u" .3"_s},
        {1.0 / 3.0, u" .333333333333333"_s},
        {123456789012345.0, u" 123456789012345"_s},
        {1e15, u" 1E+15"_s},
        {1.5e20, u" 1.5E+20"_s},
        {1e-5, u" 1E-05"_s},
        {0.0001, u" .0001"_s},
        {-1.25e-7, u"-1.25E-07"_s},
        {1e100, u" 1E+100"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::str(c.in), c.expected) << c.in;
}

// A float needs its own functions: 0.1f widened to double would show its error within fifteen
// digits, as 0.100000001490116. With seven digits, 12345678 no longer fits in plain notation and
// becomes 1.234568E+07.
TEST(Str, SinglesKeepSevenSignificantDigits) {
    struct SingleCase {
        float in;
        QString str, cstr;
    };
    const SingleCase cases[] = {
        {0.125f, u" .125"_s, u"0.125"_s},
        {1.0f / 16.0f, u" .0625"_s, u"0.0625"_s},
        {12.345678f, u" 12.34568"_s, u"12.34568"_s},
        {0.1f, u" .1"_s, u"0.1"_s},
        {-2.5f, u"-2.5"_s, u"-2.5"_s},
        {12345678.0f, u" 1.234568E+07"_s, u"1.234568E+07"_s},
        {1e-5f, u" 1E-05"_s, u"1E-05"_s},
    };
    for (const SingleCase& c : cases) {
        EXPECT_EQ(vb::strSingle(c.in), c.str) << c.in;
        EXPECT_EQ(vb::cstrSingle(c.in), c.cstr) << c.in;
    }
}

TEST(Cstr, WritesThePlainNumberWithAZeroBeforeThePoint) {
    const Case cases[] = {
        {16, u"16"_s},           {7.5, u"7.5"_s},        {0.5, u"0.5"_s},     {11.2, u"11.2"_s},
        {1001, u"1001"_s},       {-0.5, u"-0.5"_s},      {-0.0, u"0"_s},      {0, u"0"_s},
        {1e-5, u"1E-05"_s},      {1.5e20, u"1.5E+20"_s}, {10.51, u"10.51"_s}, {0.1 + 0.2, u"0.3"_s},
        {-1234.5, u"-1234.5"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::cstr(c.in), c.expected) << c.in;
}

// Negative numbers have no blank to lose, so -3 reads the same in both forms.
TEST(Shortest, IsTheStrFormWithoutItsBlank) {
    EXPECT_EQ(vb::shortest(12.50), u"12.5"_s);
    EXPECT_EQ(vb::shortest(0.5), u".5"_s);
    EXPECT_EQ(vb::shortest(0), u"0"_s);
    EXPECT_EQ(vb::shortest(-3), u"-3"_s);
}

// The zeros before the point are a minimum width and those after it an exact count: 99.995 under
// 00.00 carries over to 100.00. The minus stands before the padding and goes away when the result
// rounds to zero. Rounding follows the decimal number, so 10.005 gives 10.01 although no double
// holds it exactly. A mask of any other shape, such as #0.00 or one ending in a point, is ignored
// and the plain number comes back.
TEST(FormatMask, PadsTheWholePartAndRoundsHalvesAwayFromZero) {
    struct MaskCase {
        double in;
        QString mask, expected;
    };
    const MaskCase cases[] = {
        {9.5, u"00.00"_s, u"09.50"_s},
        {75.4, u"0000.000"_s, u"0075.400"_s},
        {12.5, u"0"_s, u"13"_s},
        {123.456, u"00.00"_s, u"123.46"_s},
        {10.005, u"00.00"_s, u"10.01"_s},
        {-5, u"00.0"_s, u"-05.0"_s},
        {-12.5, u"0"_s, u"-13"_s},
        {99.995, u"00.00"_s, u"100.00"_s},
        {0.0004, u"0.000"_s, u"0.000"_s},
        {-0.0004, u"0.000"_s, u"0.000"_s},
        {0.0005, u"0.000"_s, u"0.001"_s},
        {11.5, u"00"_s, u"12"_s},
        {1.5e20, u"0"_s, u"150000000000000000000"_s},
        {7.5, u"0.0.0"_s, u"7.5"_s},
        {7.5, u"#0.00"_s, u"7.5"_s},
        {7.5, u""_s, u"7.5"_s},
        {7.5, u"00."_s, u"7.5"_s},
        {7.5, u"00\n"_s, u"7.5"_s},
        {7.5, u" 00"_s, u"7.5"_s},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(vb::formatMask(c.in, c.mask), c.expected) << c.in << " " << c.mask.toStdString();
}

// The width counts digits without the sign, so -7 at width 3 takes four characters.
TEST(ZeroPad, AddsZerosInFrontButNeverCuts) {
    EXPECT_EQ(vb::zeroPad(1, 3), u"001"_s);
    EXPECT_EQ(vb::zeroPad(12, 3), u"012"_s);
    EXPECT_EQ(vb::zeroPad(123, 3), u"123"_s);
    EXPECT_EQ(vb::zeroPad(1000, 3), u"1000"_s);
    EXPECT_EQ(vb::zeroPad(7, 2), u"07"_s);
    EXPECT_EQ(vb::zeroPad(0, 2), u"00"_s);
    EXPECT_EQ(vb::zeroPad(-7, 3), u"-007"_s);
}

// Digits are cut from the text and not rounded: 0.999 gives 0.99. An exponent stays in place,
// because cutting it off would turn 1.23E-05 into 1.23.
TEST(CutAfterTwoDecimals, KeepsAtMostTwoDigitsBehindThePoint) {
    const Case cases[] = {
        {12.3456, u"12.34"_s},      {9.5, u"9.5"_s},    {11, u"11"_s}, {-1.239, u"-1.23"_s},
        {1.2345e-5, u"1.23E-05"_s}, {0.999, u"0.99"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::cutAfterTwoDecimals(c.in), c.expected) << c.in;
}

TEST(NumberTexts, ReadBackToTheSameNumber) {
    for (double x : {10.51, 0.1, 123.456, 1e-5, 1.5e20, -2.75}) {
        EXPECT_DOUBLE_EQ(vb::val(vb::cstr(x)), x);
        // The blank that str puts in front must not disturb val.
        EXPECT_DOUBLE_EQ(vb::val(vb::str(x)), x);
    }
}

// The sign bit decides between the two NaN texts, which is why NaN is also tried negated. Finite
// numbers look as they do from cstr.
TEST(NumberTexts, ANumberWithoutNumberTextIsShownAsTheOriginalRuntimeShowedIt) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {inf, u"1.#INF"_s},   {-inf, u"-1.#INF"_s}, {nan, u"1.#QNAN"_s},
        {-nan, u"-1.#IND"_s}, {16, u"16"_s},        {-0.5, u"-0.5"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vb::shownNumber(c.in), c.expected) << c.in;
        EXPECT_EQ(vb::Variant(c.in).shownText(), c.expected) << c.in;
    }
    // The text is not read as a number on the way, which would be out of range for a double.
    EXPECT_EQ(vb::Variant(u"9e999"_s).shownText(), u"9e999"_s) << "texts show as they are";
    EXPECT_EQ(vb::Variant::null().shownText(), u""_s);
}

// Unlike shownNumber, these functions raise an error, so a caller that must display any value has
// to use the other one.
TEST(NumberTexts, AnInfiniteValueIsAnOverflow) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(vb::str(inf), vb::Error);
    EXPECT_THROW(vb::cstr(-inf), vb::Error);
    EXPECT_THROW(vb::formatMask(inf, u"0.0"_s), vb::Error);
}

} // namespace
