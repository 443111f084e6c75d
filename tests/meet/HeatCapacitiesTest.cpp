/*
 * Pins how a typed capacity cell becomes a number and how a column of such cells becomes a
 * one-based list.
 */
#include "meet/HeatCapacities.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using meet::readCapacities;
using meet::readCapacity;

namespace {

TEST(HeatCapacity, ReadsTheTypedCapacityAsTheWindowDoes) {
    struct Case {
        vb::Variant cell;
        int expected;
    };
    // A half goes to the even neighbour, so 8.5 gives 8 and 9.5 gives 10.
    const Case cases[] = {
        {vb::Variant::null(), 0},
        {u""_s, 0},
        {u"   "_s, 0},
        {u"8"_s, 8},
        {u" 7 "_s, 7},
        {u"12"_s, 12},
        {u"30"_s, 30},
        {u"8.5"_s, 8},
        {u"9.5"_s, 10},
        {u"6人"_s, 6},
        {u"赛道6"_s, 0},
        {u"abc"_s, 0},
        {u"-3"_s, -3},
        {u"99999"_s, 0},
        {vb::Variant(4), 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readCapacity(c.cell), c.expected) << c.cell.text().toStdString();
}

TEST(HeatCapacity, FillsOneSlotPerEventRowAndIgnoresRowsBeyondTheEventList) {
    // With a count of 3 the fourth cell, 6, is dropped.
    const std::vector<int16_t> slots = readCapacities({u"8"_s, u"12"_s, u"0"_s, u"6"_s}, 3);
    EXPECT_EQ(slots, (std::vector<int16_t>{0, 8, 12, 0}));
    // Events without a cell keep 0.
    EXPECT_EQ(readCapacities({u"8"_s}, 3), (std::vector<int16_t>{0, 8, 0, 0}));
}

} // namespace
