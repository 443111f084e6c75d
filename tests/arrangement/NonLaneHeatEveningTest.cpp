/*
 * Checks how the athletes of events without lanes are shared out again once the larger-first run
 * has cut them into heats. evened() runs the whole arrangement for one event and counts the
 * occupied slots, while a second test calls evenedSpecialHeatSizes directly over a range of
 * totals. The later tests look at which athlete ends in which slot, and at a meet mixing lane
 * heats, special heats and a sub-event.
 */
#include "ArrangementFixtures.h"

#include "arrangement/LargerFirstArrangement.h"
#include "arrangement/NonLaneHeatEvening.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arrangement;
using namespace arrfix;

namespace {

// Slot counts of the heats of one special event after the whole larger-first run.
std::vector<int> evened(int capacity, int athletesCount, std::vector<HeatRow>* heatsOut = nullptr) {
    const ArrangementRun run =
        LargerFirstArrangement(athletes(u"1500米"_s, u"G1"_s, athletesCount),
                               CapacityTable::of({{u"1500米"_s, capacity}}), {QString(), u"G1"_s});
    std::vector<int> sizes;
    for (const HeatRow& h : run.heats) {
        int n = 0;
        for (int s = 1; s <= 24; ++s)
            n += hasText(h.slot(s)) ? 1 : 0;
        sizes.push_back(n);
    }
    if (heatsOut) *heatsOut = run.heats;
    return sizes;
}

TEST(NonLaneHeatEvening, CutsTheAthletesAgainIntoEvenHeatsTheLastTakingTheRest) {
    struct Case {
        int capacity;
        int athletes;
        std::vector<int> sizes;
    };
    // 26 athletes at capacity 12 need 3 heats: 26 / 3 gives 8 each and the last takes 8 + 2 = 10.
    // For 71 at 24 the last would get 25, one more than a heat holds, so the surplus moves to the
    // heat before it: 23, 24, 24.
    const Case cases[] = {
        {12, 30, {10, 10, 10}},
        {12, 26, {8, 8, 10}},
        {12, 13, {6, 7}},
        {10, 21, {7, 7, 7}},
        {24, 49, {16, 16, 17}},
        {9, 26, {8, 8, 10}},
        {12, 12, {12}},
        {12, 5, {5}},
        {12, 24, {12, 12}},
        {24, 71, {23, 24, 24}},
        {23, 91, {22, 22, 23, 24}},
        {24, 150, {21, 21, 21, 21, 21, 21, 24}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evened(c.capacity, c.athletes), c.sizes) << c.capacity << " / " << c.athletes;
}

TEST(NonLaneHeatEvening, SharesNeverPutMoreThanTwentyFourIntoAHeat) {
    // t starts at h, one athlete for each heat, and stops at 24 * h, where the heats are full;
    // beyond that no split could keep the limit.
    for (int h = 1; h <= 6; ++h)
        for (int t = h; t <= 24 * h; ++t) {
            const std::vector<int> sizes = evenedSpecialHeatSizes(t, h);
            int sum = 0;
            for (int s : sizes) {
                EXPECT_LE(s, 24) << t << " over " << h;
                sum += s;
            }
            EXPECT_EQ(sum, t);
        }
}

TEST(NonLaneHeatEvening, KeepsTheAthletesInOrderAndEmptiesTheSlotsAfterThem) {
    std::vector<HeatRow> heats;
    evened(9, 26, &heats);
    ASSERT_EQ(heats.size(), 3u);
    EXPECT_EQ(slots(heats[0], 10), u"A1# A2# A3# A4# A5# A6# A7# A8# _ ·"_s);
    EXPECT_EQ(slots(heats[1], 10), u"A9# A10# A11# A12# A13# A14# A15# A16# _ ·"_s);
    EXPECT_EQ(slots(heats[2], 11), u"A17# A18# A19# A20# A21# A22# A23# A24# A25# A26# ·"_s);

    // 12 + 1 in heats of 12: the second heat's slots 8 to 12 were Null and now hold the empty text.
    evened(12, 13, &heats);
    EXPECT_EQ(slots(heats[1], 13), u"A7# A8# A9# A10# A11# A12# A13# _ _ _ _ _ ·"_s);
}

TEST(NonLaneHeatEvening, EvensOutEveryEventGroupAroundLaneHeatsAndSubEvents) {
    std::vector<EntryRow> entries = athletes(u"1500米"_s, u"G1"_s, 13, u"a"_s);
    append(entries, athletes(u"100米"_s, u"G1"_s, 9, u"b"_s));
    append(entries, athletes(u"1500米"_s, u"G2"_s, 21, u"c"_s));
    append(entries, athletes(u"七项%800米"_s, u"G1"_s, 11, u"d"_s));
    const CapacityTable capacities =
        CapacityTable::of({{u"1500米"_s, 12}, {u"100米"_s, 8}, {u"800米"_s, 10}, {u"七项"_s, 0}});
    // Events in list order: 1500米 (G1 then G2), then 100米, then the sub-event.
    const ArrangementRun run = LargerFirstArrangement(entries, capacities, {QString(), u"G1"_s, u"G2"_s});
    // The 13 of G1 give 6 and 7, the 21 of G2 give 10 and 11, and the 9 of 100米 need two lane
    // heats, numbered without SP. The sub-event's 11 split by 800米's capacity of 10.
    EXPECT_EQ(heatNumbers(run.heats), (QStringList{u"001SP"_s, u"002SP"_s, u"003SP"_s, u"004SP"_s, u"005"_s,
                                                   u"006"_s, u"QN01SP"_s, u"QN02SP"_s}));
    EXPECT_EQ(occupied(run.heats, true).section(u' ', 0, 3), u"1-6 1-7 1-10 1-11"_s);
    EXPECT_EQ(occupied({run.heats[6], run.heats[7]}, true), u"1-5 1-6"_s) << "by the sub-event's capacity";
}

} // namespace
