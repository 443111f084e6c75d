/*
 * Checks the small rules the arrangements build on: which capacities give lane heats, special
 * heats or none, how an event code finds its capacity, and how a heat's number is spelled. The
 * functions are called directly with tables of values, mostly at the edges where the answer
 * changes.
 */
#include "arrangement/CapacityTable.h"
#include "arrangement/HeatNumber.h"
#include "meet/EventCode.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arrangement;

namespace {

// The edges lie between 0 and 1, 8 and 9, and 24 and 25. A capacity above 24 is not cut down to
// 24: it gives no heats, just like 0.
TEST(HeatCapacity, DecidesTheModeOfTheHeats) {
    const std::pair<int, HeatMode> cases[] = {
        {-1, HeatMode::None},   {0, HeatMode::None},     {1, HeatMode::Lane},  {8, HeatMode::Lane},
        {9, HeatMode::Special}, {24, HeatMode::Special}, {25, HeatMode::None}, {30, HeatMode::None},
    };
    for (const auto& [capacity, mode] : cases)
        EXPECT_EQ(modeOf(capacity), mode) << capacity;
}

// Positions count from 1, so capacity(3) is 800米, whose -2 reads as 0; counted from 0 it would be
// the second 100米 and give 6. An unknown or empty code gives 0 too, so the result alone does not
// tell a missing event from one that is not arranged.
TEST(HeatCapacity, LooksUpTheSubEventOfASubEntryAndCountsANegativeCapacityAsNone) {
    const CapacityTable t = CapacityTable::of(
        {{u"100米"_s, 8}, {u" 跳远 "_s, 0}, {u"800米"_s, -2}, {u"100米"_s, 6}, {u"1500米"_s, 12}});
    EXPECT_EQ(t.capacityOf(u"100米"_s), 8) << "the first event of a code decides";
    EXPECT_EQ(t.capacityOf(u"跳远"_s), 0);
    EXPECT_EQ(t.capacityOf(u"800米"_s), 0);
    EXPECT_EQ(t.capacity(3), 0);
    EXPECT_EQ(t.capacityOf(u""_s), 0);
    EXPECT_EQ(t.capacityOf(u"200米"_s), 0);
    EXPECT_EQ(t.capacityOfEventCode(u" 十项% 1500米 "_s), 12);
    EXPECT_EQ(t.capacityOfEventCode(u"十项%100米%跳远"_s), 0)
        << "the whole rest after the first % is the code";
    EXPECT_EQ(t.capacityOfEventCode(u" 100米 "_s), 8);
    EXPECT_TRUE(meet::isSubEntry(u"十项%100米"_s));
    EXPECT_FALSE(meet::isSubEntry(u"十项"_s));
}

// Padding sets a least width and never cuts: three digits for balanced and ordinary numbers, two
// for sub-events, so 1000 and QN100 keep their digits.
TEST(HeatNumbers, TakeTheFormOfTheirMethodAndHeat) {
    struct Case {
        QString got;
        QString expected;
    };
    const Case cases[] = {
        {HeatNumber::balanced(1, false, false), u"001"_s},
        {HeatNumber::balanced(12, false, false), u"012"_s},
        {HeatNumber::balanced(99, false, false), u"099"_s},
        {HeatNumber::balanced(100, false, false), u"100"_s},
        {HeatNumber::balanced(123, false, false), u"123"_s},
        {HeatNumber::balanced(1000, false, false), u"1000"_s},
        {HeatNumber::balanced(4, true, false), u"QN004"_s},
        {HeatNumber::balanced(7, false, true), u"007SP"_s},
        {HeatNumber::balanced(5, true, true), u"QN005SP"_s},
        {HeatNumber::ordinary(1, false), u"001"_s},
        {HeatNumber::ordinary(99, false), u"099"_s},
        {HeatNumber::ordinary(4, true), u"004SP"_s},
        {HeatNumber::subEvent(1, false), u"QN01"_s},
        {HeatNumber::subEvent(9, false), u"QN09"_s},
        {HeatNumber::subEvent(10, false), u"QN10"_s},
        {HeatNumber::subEvent(100, false), u"QN100"_s},
        {HeatNumber::subEvent(2, true), u"QN02SP"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

} // namespace
