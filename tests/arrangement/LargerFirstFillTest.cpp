/*
 * Checks how fillLargerFirst turns a flat list of entries into numbered heats, given a capacity
 * per event and an ordered group list. The tests build entries with the fixture helpers, run the
 * fill and compare heat numbers and pictured lanes with literal expectations. Ordinary events come
 * first, in the order of the capacity table and then of the group list; codes with a % follow as
 * sub-events with QN numbers. The balancing of last heats is not run here, so the pictures show
 * the plain fill from lane 1 upwards.
 */
#include "ArrangementFixtures.h"

#include "arrangement/LargerFirstArrangement.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arrangement;
using namespace arrfix;

namespace {

// The leading null string matches no entry without a group: such an entry gets no heat, as the
// test of unknown groups shows.
const QStringList twoGroups{QString(), u"G1"_s, u"G2"_s};

// One event and one group, so that only the capacity and the count decide the result: 17 athletes
// at capacity 8 give heats of 8, 8 and 1.
ArrangementRun fillOne(int capacity, int n) {
    return fillLargerFirst(athletes(u"100米"_s, u"G1"_s, n), CapacityTable::of({{u"100米"_s, capacity}}),
                           twoGroups);
}

TEST(LargerFirstFill, FillsEveryHeatToCapacityInEntryOrder) {
    const ArrangementRun run = fillOne(8, 17);
    EXPECT_EQ(heatNumbers(run.heats), (QStringList{u"001"_s, u"002"_s, u"003"_s}));
    EXPECT_EQ(lanes(run.heats[0]), u"A1 A2 A3 A4 A5 A6 A7 A8"_s);
    EXPECT_EQ(lanes(run.heats[1]), u"A9 A10 A11 A12 A13 A14 A15 A16"_s);
    EXPECT_EQ(lanes(run.heats[2]), u"A17 · · · · · · ·"_s);
    for (const HeatRow& h : run.heats) {
        EXPECT_TRUE(lanesConsistent(h));
        EXPECT_EQ(h.round, u"初赛"_s);
        EXPECT_EQ(h.group, u"G1"_s);
    }
    EXPECT_EQ(fillOne(8, 16).heats.size(), 2u) << "a full last heat opens no further one";
}

TEST(LargerFirstFill, WritesOnlyCodesIntoSpecialHeats) {
    // Capacity 12 with 13 athletes leaves one over for a second heat. Both numbers carry the SP
    // suffix, and the athletes are looked up by code in the slots instead of by name in the lanes.
    const ArrangementRun run = fillOne(12, 13);
    EXPECT_EQ(heatNumbers(run.heats), (QStringList{u"001SP"_s, u"002SP"_s}));
    // Reading 13 slots, one more than the capacity, shows that nothing is written past slot 12.
    EXPECT_EQ(slots(run.heats[0], 13), u"A1# A2# A3# A4# A5# A6# A7# A8# A9# A10# A11# A12# ·"_s);
    EXPECT_EQ(slots(run.heats[1], 2), u"A13# ·"_s);
}

TEST(LargerFirstFill, TakesEventsInListOrderAndGroupsInCompetitionOrderWithOneCounter) {
    std::vector<EntryRow> entries;
    append(entries, athletes(u"B"_s, u"G1"_s, 5, u"b"_s));
    append(entries, athletes(u"A"_s, u"G2"_s, 3, u"g"_s)); // the later group's entries stand first
    append(entries, athletes(u"A"_s, u"G1"_s, 9, u"a"_s));
    const ArrangementRun run =
        fillLargerFirst(entries, CapacityTable::of({{u"A"_s, 8}, {u"B"_s, 12}}), twoGroups);
    // The nine A athletes of G1 take 001 and 002, the three of G2 take 003, and B follows with
    // 004SP although its entries were added first. The counter restarts neither for a new group or
    // event nor for a special heat.
    EXPECT_EQ(heatNumbers(run.heats), (QStringList{u"001"_s, u"002"_s, u"003"_s, u"004SP"_s}));
    EXPECT_EQ(run.heats[0].group, u"G1"_s);
    EXPECT_EQ(run.heats[2].group, u"G2"_s);
    EXPECT_EQ(run.heats[3].event, u"B"_s);
}

// Each entry set fails for a reason of its own: a group not listed, no group at all, or a capacity
// of 0, 25 or -4. A capacity of 24 still gives heats, as a later test shows, so 25 is the first
// value above the range.
TEST(LargerFirstFill, PassesOverUnknownGroupsAndEventsWithoutCapacity) {
    std::vector<EntryRow> entries;
    append(entries, athletes(u"100米"_s, u"G3"_s, 2, u"x"_s)); // not in the group list
    entries.push_back({u"n#"_s, u"n"_s, u"单位n"_s, std::nullopt, u"100米"_s});
    append(entries, athletes(u"跳远"_s, u"G1"_s, 2, u"j"_s));
    append(entries, athletes(u"5000米"_s, u"G1"_s, 2, u"f"_s));
    append(entries, athletes(u"800米"_s, u"G1"_s, 2, u"e"_s));
    const ArrangementRun run = fillLargerFirst(
        entries, CapacityTable::of({{u"100米"_s, 8}, {u"跳远"_s, 0}, {u"5000米"_s, 25}, {u"800米"_s, -4}}),
        twoGroups);
    EXPECT_TRUE(run.heats.empty());
}

TEST(LargerFirstFill, FillsLanesOneToTheCapacityForFourToEightLanes) {
    const std::pair<int, QString> cases[] = {
        {4, u"A1 A2 A3 A4 · · · ·|A5 A6 · · · · · ·"_s},
        {5, u"A1 A2 A3 A4 A5 · · ·|A6 A7 · · · · · ·"_s},
        {6, u"A1 A2 A3 A4 A5 A6 · ·|A7 A8 · · · · · ·"_s},
        {7, u"A1 A2 A3 A4 A5 A6 A7 ·|A8 A9 · · · · · ·"_s},
        {8, u"A1 A2 A3 A4 A5 A6 A7 A8|A9 A10 · · · · · ·"_s},
    };
    for (const auto& [capacity, expected] : cases) {
        // Two athletes more than the capacity force a second heat, which shows that the fill
        // starts again at lane 1 and that lanes beyond the capacity stay empty.
        const ArrangementRun run = fillOne(capacity, capacity + 2);
        QStringList pictured;
        for (const HeatRow& h : run.heats)
            pictured << lanes(h);
        EXPECT_EQ(pictured.join(u'|'), expected) << capacity << " lanes";
    }
}

TEST(LargerFirstFill, GivesEveryAthleteOfACapacityOfOneAHeatOfTheirOwn) {
    // The heat of the event before stays as it is: no athlete of capacity 1 is written into it.
    std::vector<EntryRow> entries = athletes(u"100米"_s, u"G1"_s, 8, u"P"_s);
    append(entries, athletes(u"200米"_s, u"G1"_s, 3));
    const ArrangementRun run =
        LargerFirstArrangement(entries, CapacityTable::of({{u"100米"_s, 8}, {u"200米"_s, 1}}), twoGroups);
    // Stops the test here on a wrong count, since the checks below index up to heats[3].
    ASSERT_EQ(run.heats.size(), 4u);
    EXPECT_EQ(heatNumbers(run.heats), (QStringList{u"001"_s, u"002"_s, u"003"_s, u"004"_s}));
    EXPECT_EQ(run.heats[0].event, u"100米"_s);
    EXPECT_EQ(lanes(run.heats[0]), u"P1 P2 P3 P4 P5 P6 P7 P8"_s);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(lanes(run.heats[size_t(i)]), u"A"_s + QString::number(i) + u" · · · · · · ·"_s);
        EXPECT_EQ(run.heats[size_t(i)].event, u"200米"_s);
    }
}

TEST(LargerFirstFill, ArrangesAnyNumberOfAthletesInOneEventGroup) {
    // One capacity from each kind of heat: 130 athletes need 17 heats of 8 or 6 heats of 24. The
    // capacity is found under 100米, the part of the code after the %.
    for (const int capacity : {8, 24}) {
        const ArrangementRun run = LargerFirstArrangement(
            athletes(u"十项%100米"_s, u"G1"_s, 130), CapacityTable::of({{u"100米"_s, capacity}}), twoGroups);
        QStringList seen;
        for (const HeatRow& h : run.heats)
            for (int s = 1; s <= 24; ++s) {
                // Heats above eight lanes are read by slot, the others by the codes of lanes 1 to
                // 8; the empty Cell keeps the loop from asking for a lane beyond 8.
                const Cell& c = capacity > 8 ? h.slot(s) : (s <= 8 ? h.code(s) : Cell());
                if (hasText(c)) seen << *c;
            }
        // The count before removing duplicates catches lost or surplus athletes, the count after
        // it catches one placed twice while another is missing.
        EXPECT_EQ(seen.size(), 130) << capacity;
        seen.removeDuplicates();
        EXPECT_EQ(seen.size(), 130) << capacity;
    }
}

// Both the event and the group are repeated, so a pass per listing would place the same three
// athletes again in further heats.
TEST(LargerFirstFill, ArrangesAnEventListedTwiceOnce) {
    const ArrangementRun run = fillLargerFirst(athletes(u"100米"_s, u"G1"_s, 3),
                                               CapacityTable::of({{u"100米"_s, 8}, {u"100米"_s, 8}}),
                                               QStringList{QString(), u"G1"_s, u"G1"_s});
    EXPECT_EQ(run.heats.size(), 1u);
}

TEST(LargerFirstFill, ArrangesSubEventsAfterwardsUnderTheirWholeCodeWithACounterOfTheirOwn) {
    std::vector<EntryRow> entries = athletes(u"十项%100米"_s, u"G1"_s, 10, u"t"_s);
    append(entries, athletes(u"100米"_s, u"G1"_s, 3));
    // The capacity 8 of 100米 applies to the sub-event, not the 0 of 十项, so ten athletes give heats
    // of 8 and 2.
    const ArrangementRun run =
        fillLargerFirst(entries, CapacityTable::of({{u"100米"_s, 8}, {u"十项"_s, 0}}), twoGroups);
    EXPECT_EQ(heatNumbers(run.heats), (QStringList{u"001"_s, u"QN01"_s, u"QN02"_s}));
    EXPECT_EQ(run.heats[1].event, u"十项%100米"_s);
    EXPECT_EQ(lanes(run.heats[2]), u"t9 t10 · · · · · ·"_s);
}

// Sub-events take their groups from the entries themselves, so 女子 is arranged without being
// listed. SP follows the QN number when the capacity is above eight.
TEST(LargerFirstFill, ArrangesSubEntriesWithoutAnyGroupList) {
    const ArrangementRun run = fillLargerFirst(athletes(u"七项%200米"_s, u"女子"_s, 2),
                                               CapacityTable::of({{u"200米"_s, 12}}), {QString()});
    EXPECT_EQ(heatNumbers(run.heats), (QStringList{u"QN01SP"_s}));
    EXPECT_EQ(run.heats[0].group, u"女子"_s);
}

TEST(LargerFirstFill, NumbersTheTenthSubEventHeatQN10) {
    // Whatever the number of ordinary heats before them.
    std::vector<EntryRow> entries = athletes(u"100米"_s, u"G1"_s, 20);
    // Ten groups of one athlete each make ten sub-event heats. With the three heats for 20
    // athletes at capacity 8 that is 13, so QN10 stands at index 12.
    for (int g = 1; g <= 10; ++g)
        append(entries, athletes(u"十项%100米"_s, u"组"_s + QString::number(100 + g), 1, u"s"_s, g));
    const ArrangementRun run = fillLargerFirst(entries, CapacityTable::of({{u"100米"_s, 8}}), twoGroups);
    ASSERT_EQ(run.heats.size(), 13u);
    EXPECT_EQ(run.heats[2].heatNumber, u"003"_s);
    EXPECT_EQ(run.heats[3].heatNumber, u"QN01"_s);
    EXPECT_EQ(run.heats[11].heatNumber, u"QN09"_s);
    EXPECT_EQ(run.heats[12].heatNumber, u"QN10"_s);
}

TEST(LargerFirstFill, ArrangesEachSubEventGroupWithItsOwnCapacity) {
    // A sub-event of no capacity (a field event, a negative one) neither gets heats nor keeps the
    // sub-event-group collected before it from being arranged with that group's capacity.
    std::vector<EntryRow> entries = athletes(u"七项%100米"_s, u"G1"_s, 3, u"a"_s);
    append(entries, athletes(u"七项%800米"_s, u"G1"_s, 3, u"c"_s));
    append(entries, athletes(u"七项%跳远"_s, u"G1"_s, 3, u"b"_s));
    const ArrangementRun run = fillLargerFirst(
        entries, CapacityTable::of({{u"100米"_s, 2}, {u"跳远"_s, 0}, {u"800米"_s, -1}}), twoGroups);
    // Three athletes at capacity 2 give heats of 2 and 1; a capacity taken over from 跳远 or 800米
    // would give none.
    EXPECT_EQ(heatNumbers(run.heats), (QStringList{u"QN01"_s, u"QN02"_s}));
    EXPECT_EQ(lanes(run.heats[0]), u"a1 a2 · · · · · ·"_s);
    EXPECT_EQ(lanes(run.heats[1]), u"a3 · · · · · · ·"_s);
}

TEST(LargerFirstFill, CountsEveryEntryWithoutEvent) {
    std::vector<EntryRow> entries = athletes(u"100米"_s, u"G1"_s, 2);
    entries.push_back({u"x#"_s, u"x"_s, u"单位x"_s, u"G1"_s, std::nullopt});
    entries.push_back({u"y#"_s, u"y"_s, u"单位y"_s, std::nullopt, std::nullopt});
    const ArrangementRun run = fillLargerFirst(entries, CapacityTable::of({{u"100米"_s, 8}}), twoGroups);
    // Both entries count, with a group or without one, and neither is placed: the single heat
    // comes from the two 100米 athletes.
    EXPECT_EQ(run.entriesWithoutEvent, 2);
    EXPECT_EQ(run.heats.size(), 1u);
}

} // namespace
