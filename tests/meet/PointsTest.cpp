/*
 * Checks how points are written out and that adding up shared points leaves no rounding behind.
 * The sums are compared as doubles with EXPECT_EQ, so an error in the last bit fails.
 */
#include "meet/Points.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

TEST(Points, PointsAreWrittenWithAtMostTwoDecimalsAndNoTrailingZeros) {
    const struct {
        double points;
        // The text is as if rounded to two decimals and then trimmed: 9.999 gives 10, and the
        // exact half 0.125 goes up to 0.13. Negative zero loses its sign, and 1234567 gets no
        // exponent.
        QString shown;
    } cases[] = {
        {4.5, u"4.5"_s},
        {22.0 / 3, u"7.33"_s},
        {44.0 / 3, u"14.67"_s},
        {22, u"22"_s},
        {0, u"0"_s},
        {-0.0, u"0"_s},
        {0.001, u"0"_s},
        {2.25, u"2.25"_s},
        {-2.5, u"-2.5"_s},
        {1.0 / 3, u"0.33"_s},
        {0.125, u"0.13"_s},
        {9.999, u"10"_s},
        {1234567, u"1234567"_s},
        {60000.5, u"60000.5"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(meet::pointsText(c.points), c.shown) << c.points;
    // Only that infinity yields some text is fixed here, not its wording.
    EXPECT_FALSE(meet::pointsText(std::numeric_limits<double>::infinity()).isEmpty());
}

TEST(Points, SharesAddUpExactlyWhateverTheOrder) {
    meet::PointsSum thirds;
    for (int i = 0; i < 3; ++i)
        thirds += 22.0 / 3;
    EXPECT_EQ(thirds.value(), 22.0) << "three shares of 22/3";

    // Shares of ties of every size up to sixteen, hundredths and halves, added in two orders.
    meet::PointsSum forward, backward;
    double expected = 0;
    for (int sharing = 1; sharing <= 16; ++sharing) {
        // The shares of one tie make a whole number, as three shares of 22/3 make 22, so the
        // expected total of 968 is exact in a double.
        for (int k = 0; k < sharing; ++k)
            forward += double(7 * sharing + 1) / sharing;
        expected += 7 * sharing + 1;
    }
    for (int sharing = 16; sharing >= 1; --sharing)
        for (int k = 0; k < sharing; ++k)
            backward += double(7 * sharing + 1) / sharing;
    EXPECT_EQ(forward.value(), expected);
    EXPECT_EQ(backward.value(), expected);

    // 0.01 has no exact binary form, so a plain running double would drift off 1.0. Adding an
    // empty sum must change nothing.
    meet::PointsSum hundredths;
    for (int i = 0; i < 100; ++i)
        hundredths += 0.01;
    hundredths += meet::PointsSum{};
    EXPECT_EQ(hundredths.value(), 1.0);
    EXPECT_TRUE(meet::PointsSum{}.isZero());
    meet::PointsSum cancelled;
    cancelled += 4.5;
    cancelled += -4.5;
    EXPECT_TRUE(cancelled.isZero());
}

} // namespace
