/*
 * Feeds hand-made entries and capacities to BalancedArrangement and compares the heats that come
 * back with short text pictures of their lanes. It needs no window and no database, as a run takes
 * its input by argument and returns its heats with a count of the entries that name no event. The
 * first tests pin down heat sizes and lane positions, the middle ones order, numbering and
 * grouping. The last two turn to who owns a lane, and the final one holds the arrangement against
 * the separate rule of meet::laneOwnership.
 */
#include "ArrangementFixtures.h"

#include "arrangement/BalancedArrangement.h"
#include "meet/LaneFit.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arrangement;
using namespace arrfix;

namespace {

// One event and one group keep the heats a function of two numbers, so a failing case can be
// worked out by hand. The athletes are A1 to An in entry order.
ArrangementRun runOne(int capacity, int n) {
    return BalancedArrangement(athletes(u"100米"_s, u"男甲"_s, n),
                               CapacityTable::of({{u"100米"_s, capacity}}));
}

// The number of heats is n divided by the capacity, rounded up, and the first n % heats of them
// take one athlete more. With 8 lanes and 25 athletes that is 4 heats of 7, 6, 6 and 6, never
// three full ones and a heat of one.
TEST(BalancedArrangement, MakesHeatsOfEvenSizeInTheMiddleLanes) {
    struct Case {
        int capacity;
        int n;
        QString lanes; // occupied lanes (or slots) per heat
    };
    // In lane heats the first lane is (capacity - size) / 2 + 1 in whole numbers, so an odd lane
    // left over stays free on the high side. Capacity 8 with 5 athletes gives 3 / 2 + 1 = 2, lanes
    // 2 to 6; capacity 6 with 4 gives lanes 2 to 5. Capacities above 8 start at slot 1 whatever
    // the size, as in 12 with 25: heats of 9, 8 and 8.
    const Case cases[] = {
        {8, 1, u"4-4"_s},           {8, 2, u"4-5"_s},
        {8, 3, u"3-5"_s},           {8, 4, u"3-6"_s},
        {8, 5, u"2-6"_s},           {8, 6, u"2-7"_s},
        {8, 7, u"1-7"_s},           {8, 8, u"1-8"_s},
        {8, 9, u"2-6 3-6"_s},       {8, 10, u"2-6 2-6"_s},
        {8, 11, u"2-7 2-6"_s},      {8, 13, u"1-7 2-7"_s},
        {8, 15, u"1-8 1-7"_s},      {8, 16, u"1-8 1-8"_s},
        {8, 17, u"2-7 2-7 2-6"_s},  {8, 25, u"1-7 2-7 2-7 2-7"_s},
        {6, 7, u"2-5 2-4"_s},       {6, 13, u"1-5 2-5 2-5"_s},
        {4, 5, u"1-3 2-3"_s},       {7, 3, u"3-5"_s},
        {7, 10, u"2-6 2-6"_s},      {5, 2, u"2-3"_s},
        {5, 6, u"2-4 2-4"_s},       {12, 13, u"1-7 1-6"_s},
        {12, 25, u"1-9 1-8 1-8"_s}, {1, 3, u"1-1 1-1 1-1"_s},
        {2, 1, u"1-1"_s},           {2, 3, u"1-2 1-1"_s},
        {3, 1, u"2-2"_s},           {3, 2, u"1-2"_s},
        {3, 4, u"1-2 1-2"_s},       {4, 1, u"2-2"_s},
        {5, 1, u"3-3"_s},           {6, 2, u"3-4"_s},
        {7, 1, u"4-4"_s},           {7, 2, u"3-4"_s},
    };
    // Above 8 the athletes stand in slots and not in named lanes, so the capacity also decides
    // which cells are looked at.
    for (const Case& c : cases) {
        const ArrangementRun run = runOne(c.capacity, c.n);
        EXPECT_EQ(occupied(run.heats, c.capacity > 8), c.lanes)
            << c.capacity << " lanes, " << c.n << " athletes";
    }
}

// 17 athletes in 8 lanes need 3 heats, and 17 = 6 + 6 + 5. The athletes are dealt out in runs, so
// heat 002 goes on with A7 where heat 001 stopped. The fifth lane of the last heat ends at 6
// because its size of 5 still starts in lane 2.
TEST(BalancedArrangement, DealsTheAthletesInOrderWithNameUnitAndCodeInOneLane) {
    const ArrangementRun run = runOne(8, 17);
    ASSERT_EQ(run.heats.size(), 3u);
    EXPECT_EQ(heatNumbers(run.heats), (QStringList{u"001"_s, u"002"_s, u"003"_s}));
    EXPECT_EQ(lanes(run.heats[0]), u"· A1 A2 A3 A4 A5 A6 ·"_s);
    EXPECT_EQ(lanes(run.heats[1]), u"· A7 A8 A9 A10 A11 A12 ·"_s);
    EXPECT_EQ(lanes(run.heats[2]), u"· A13 A14 A15 A16 A17 · ·"_s);
    for (const HeatRow& h : run.heats) {
        EXPECT_TRUE(lanesConsistent(h));
        EXPECT_EQ(h.event, u"100米"_s);
        EXPECT_EQ(h.group, u"男甲"_s);
        EXPECT_EQ(h.round, u"初赛"_s);
        // An empty lane: no name, and an empty unit and code after the completion passes.
        EXPECT_EQ(h.name(1), std::nullopt);
        EXPECT_EQ(h.unit(1), Cell(u""_s));
        EXPECT_EQ(h.code(8), Cell(u""_s));
    }
}

// 13 athletes at 12 a heat split into 7 and 6. The two slots looked at after the last athlete must
// still be Null: the balanced run does not clear the rest of a special heat up to its capacity.
TEST(BalancedArrangement, WritesOnlyCodesIntoTheSlotsOfSpecialHeats) {
    const ArrangementRun run = runOne(12, 13);
    ASSERT_EQ(run.heats.size(), 2u);
    EXPECT_EQ(heatNumbers(run.heats), (QStringList{u"001SP"_s, u"002SP"_s}));
    EXPECT_EQ(slots(run.heats[0], 9), u"A1# A2# A3# A4# A5# A6# A7# · ·"_s);
    EXPECT_EQ(slots(run.heats[1], 8), u"A8# A9# A10# A11# A12# A13# · ·"_s);
}

// Nine athletes of 100米 need two heats, so 200米 starts at 003, and the sub-event takes 004 from
// the same counter with its prefix added. 铁饼 then gets 005, which shows that a sub-event does not
// restart or skip the count.
TEST(BalancedArrangement, NumbersAllHeatsWithOneCounterInTheOrderOfTheCodes) {
    // Entries stand in no particular order; the heats follow the codes' order, sub-events among them.
    std::vector<EntryRow> entries;
    append(entries, athletes(u"跳远"_s, u"男甲"_s, 3, u"J"_s)); // capacity 0: no heats
    append(entries, athletes(u"200米"_s, u"男甲"_s, 2, u"B"_s));
    append(entries, athletes(u"七项%200米"_s, u"女甲"_s, 2, u"Q"_s));
    append(entries, athletes(u"100米"_s, u"女甲"_s, 9, u"A"_s));
    append(entries, athletes(u"800米"_s, u"男甲"_s, 2, u"C"_s));  // negative: no heats
    append(entries, athletes(u"5000米"_s, u"男甲"_s, 2, u"D"_s)); // above 24: no heats
    append(entries, athletes(u"铅球"_s, u"男甲"_s, 2, u"F"_s));   // no such event
    append(entries, athletes(u"铁饼"_s, u"男甲"_s, 1, u"T"_s));   // sorts after the sub-event
    // 七项 itself has capacity 0, yet its sub-entry 七项%200米 is arranged, because the part after the
    // % is looked up and 200米 has 8 lanes.
    const CapacityTable capacities = CapacityTable::of({{u"100米"_s, 8},
                                                        {u"铁饼"_s, 8},
                                                        {u"200米"_s, 8},
                                                        {u"跳远"_s, 0},
                                                        {u"800米"_s, -1},
                                                        {u"5000米"_s, 30},
                                                        {u"七项"_s, 0}});
    const ArrangementRun run = BalancedArrangement(entries, capacities);
    EXPECT_EQ(heatNumbers(run.heats), (QStringList{u"001"_s, u"002"_s, u"003"_s, u"QN004"_s, u"005"_s}));
    EXPECT_EQ(run.heats[0].event, u"100米"_s);
    EXPECT_EQ(run.heats[2].event, u"200米"_s);
    EXPECT_EQ(run.heats[3].event, u"七项%200米"_s);
    EXPECT_EQ(run.heats[4].event, u"铁饼"_s);
    // An entry whose event is missing from the table, such as 铅球, gets no heat but is not counted
    // here; the count is for entries whose event is Null.
    EXPECT_EQ(run.entriesWithoutEvent, 0);
}

// The two entries come after the athletes and must neither take a lane nor shift the others: three
// athletes in 8 lanes still stand in lanes 3 to 5.
TEST(BalancedArrangement, CountsEveryEntryWithoutEventAndArrangesTheOthers) {
    std::vector<EntryRow> entries = athletes(u"100米"_s, u"男甲"_s, 3);
    entries.push_back({u"X#"_s, u"X"_s, u"单位X"_s, u"男甲"_s, std::nullopt});
    entries.push_back({u"Y#"_s, u"Y"_s, u"单位Y"_s, u"男甲"_s, std::nullopt});
    const ArrangementRun run = BalancedArrangement(entries, CapacityTable::of({{u"100米"_s, 8}}));
    EXPECT_EQ(run.entriesWithoutEvent, 2);
    ASSERT_EQ(run.heats.size(), 1u);
    EXPECT_EQ(lanes(run.heats[0]), u"· · A1 A2 A3 · · ·"_s);
}

// N is added last but takes the first lane, so the order comes from the sort and not from the
// input. The three share one heat, whose group reads as the empty text even though its first
// athlete has none.
TEST(BalancedArrangement, PutsEntriesWithoutGroupTogetherWithThoseOfAnEmptyGroup) {
    std::vector<EntryRow> entries = athletes(u"100米"_s, u""_s, 2);
    entries.push_back({u"N#"_s, u"N"_s, u"单位N"_s, std::nullopt, u"100米"_s});
    const ArrangementRun run = BalancedArrangement(entries, CapacityTable::of({{u"100米"_s, 8}}));
    ASSERT_EQ(run.heats.size(), 1u);
    EXPECT_EQ(run.heats[0].group, u""_s);
    EXPECT_EQ(lanes(run.heats[0]), u"· · N A1 A2 · · ·"_s) << "Null sorts before the empty text";
}

TEST(BalancedArrangement, KeepsEventGroupsApartWhoseCodesRunTogetherAlike) {
    // "100米" + "1男" and "100米1" + "男" read the same when joined; they are different event-groups.
    std::vector<EntryRow> entries = athletes(u"100米"_s, u"1男"_s, 2, u"A"_s);
    append(entries, athletes(u"100米1"_s, u"男"_s, 2, u"B"_s));
    // The two capacities differ so that the lanes also tell which event was looked up: two
    // athletes stand in lanes 4 and 5 of 8, but in lanes 3 and 4 of 6.
    const ArrangementRun run =
        BalancedArrangement(entries, CapacityTable::of({{u"100米"_s, 8}, {u"100米1"_s, 6}}));
    ASSERT_EQ(run.heats.size(), 2u);
    EXPECT_EQ(run.heats[0].event, u"100米"_s);
    EXPECT_EQ(lanes(run.heats[0]), u"· · · A1 A2 · · ·"_s);
    EXPECT_EQ(run.heats[1].event, u"100米1"_s);
    EXPECT_EQ(run.heats[1].group, u"男"_s);
    EXPECT_EQ(lanes(run.heats[1]), u"· · B1 B2 · · · ·"_s);
}

// 150 athletes make 19 heats of 8 or 7 lanes, or 7 heats of 22 or 21 slots. Counting the seated
// ones catches an athlete lost or seated twice when a group runs over many heats.
TEST(BalancedArrangement, ArrangesAnyNumberOfAthletesInOneEventGroup) {
    for (const int capacity : {8, 24}) {
        const ArrangementRun run = runOne(capacity, 150);
        int seated = 0;
        // The test s <= 8 stands before h.name(s) so that a lane number above 8 is never asked
        // for; only slots run to 24.
        for (const HeatRow& h : run.heats)
            for (int s = 1; s <= 24; ++s)
                seated += (capacity > 8 ? hasText(h.slot(s)) : (s <= 8 && hasText(h.name(s)))) ? 1 : 0;
        EXPECT_EQ(seated, 150) << capacity;
    }
}

TEST(BalancedArrangement, CompletesALanesMissingCodeOnlyFromItsOwnEntryNeverFromANamesakes) {
    std::vector<EntryRow> entries;
    entries.push_back({u"51005"_s, u"王浩"_s, u"五年级一班"_s, u"男甲"_s, u"100米"_s});
    // Another class's 王浩 without an ID: his lane gets no code from the first 王浩 of the meet.
    entries.push_back({std::nullopt, u"王浩"_s, u"五年级二班"_s, u"男甲"_s, u"200米"_s});
    // Nor from his own entry of another event: an entry of the heat's event and group owns its lane.
    entries.push_back({u"0101"_s, u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s});
    // The blanks around this name are gone in the lane picture below, so names are compared and
    // written trimmed. Even so, the code 0101 and unit 一中 of the other 张三 entry must not be
    // carried over.
    entries.push_back({std::nullopt, u" 张三 "_s, std::nullopt, u"男甲"_s, u"200米"_s});
    // A lane without a name keeps no unit or code.
    entries.push_back({u"0303"_s, std::nullopt, u"三中"_s, u"男甲"_s, u"200米"_s});
    // Two pupils of one name and class without IDs in one heat: neither lane can be completed.
    entries.push_back({u" "_s, u"李四"_s, u"二中"_s, u"男甲"_s, u"400米"_s});
    // An ID of one blank counts as no ID, so the lanes of both 李四 end with the empty text as code.
    entries.push_back({u" "_s, u"李四"_s, u"二中"_s, u"男甲"_s, u"400米"_s});
    const ArrangementRun run =
        BalancedArrangement(entries, CapacityTable::of({{u"100米"_s, 8}, {u"200米"_s, 8}, {u"400米"_s, 8}}));
    ASSERT_EQ(run.heats.size(), 3u);
    const HeatRow& h200 = run.heats[1];
    // Three entries fill lanes 3 to 5, but the picture shows two names. The nameless entry still
    // takes up lane 5, and its ID 0303 and unit 三中 are not kept there.
    EXPECT_EQ(lanes(h200), u"· · 王浩 张三 · · · ·"_s);
    EXPECT_EQ(h200.code(3), Cell(u""_s)) << "not 51005, the other class's 王浩";
    EXPECT_EQ(h200.unit(3), Cell(u"五年级二班"_s));
    EXPECT_EQ(h200.code(4), Cell(u""_s));
    EXPECT_EQ(h200.unit(4), Cell(u""_s));
    EXPECT_EQ(h200.code(5), Cell(u""_s));
    EXPECT_EQ(h200.unit(5), Cell(u""_s));
    const HeatRow& h400 = run.heats[2];
    EXPECT_EQ(lanes(h400), u"· · · 李四 李四 · · ·"_s);
    EXPECT_EQ(h400.code(4), Cell(u""_s));
    EXPECT_EQ(h400.code(5), Cell(u""_s));
    EXPECT_EQ(run.heats[0].code(4), Cell(u"51005"_s)) << "an entry's own code stays";
}

// The arrangement writes each lane from one entry, and the one rule of a lane gives that lane to that entry
// or to nobody: no lane of a meet full of namesakes (of one class and of two, with and without IDs, one
// pupil entered twice, names padded with blanks) could be given another code or unit by the rule.
TEST(BalancedArrangement, EveryLaneHoldsTheIdAndUnitOfTheEntryTheLaneRuleGivesItTo) {
    std::vector<EntryRow> entries;
    // The empty unit is picked for i % 3 == 2, while a Null unit comes from i % 11 below, so both
    // kinds of missing unit occur.
    const QString units[] = {u"五年级一班"_s, u"五年级二班"_s, u""_s};
    // The wide blank inside the first name and the leading blank of the second give two spellings
    // close to 王浩. The numbered names repeat after 90 entries.
    const auto name = [](int i) {
        return i % 10 == 0 ? u"王　浩"_s : i % 10 == 5 ? u" 王浩"_s : u"选手"_s + QString::number(i % 90);
    };
    // The different periods make the clashes. Entries 1 and 181 agree in ID 50001, name, unit,
    // group and event: one pupil entered twice. Entries 1 and 61 share the ID but have different
    // names.
    for (int i = 0; i < 240; ++i) {
        const meet::Cell id = i % 7 == 0   ? meet::Cell()
                              : i % 5 == 0 ? meet::Cell(u" "_s)
                                           : meet::Cell(QString::number(50000 + i % 60));
        const meet::Cell unit = i % 11 == 0 ? meet::Cell() : meet::Cell(units[i % 3]);
        entries.push_back(
            {id, name(i), unit, i % 2 ? u"男甲"_s : u"女甲"_s, i % 3 ? u"100米"_s : u"200米"_s});
    }
    const ArrangementRun run =
        BalancedArrangement(entries, CapacityTable::of({{u"100米"_s, 8}, {u"200米"_s, 6}}));
    // Empty lanes go in as well, so the rule sees the heats as they would be stored, eight lanes
    // for each heat.
    std::vector<meet::HeatLane> lanes;
    for (const HeatRow& h : run.heats)
        for (int lane = 1; lane <= 8; ++lane)
            lanes.push_back({h.event, h.group, h.round, textOf(h.heatNumber), lane, h.name(lane),
                             h.code(lane), h.unit(lane)});
    // The owner of a lane is an index into entries, and a negative one means nobody. Such lanes
    // are passed over below, since two equal claims leave nothing to compare with.
    const meet::LaneOwnership owned = meet::laneOwnership(entries, lanes);
    int owners = 0;
    for (size_t i = 0; i < lanes.size(); ++i) {
        if (owned.owners[i] < 0) continue;
        ++owners;
        const EntryRow& e = entries[size_t(owned.owners[i])];
        // The entry's side is trimmed because a blank ID reaches the lane as the empty text.
        EXPECT_EQ(meet::trimmedText(e.id), textOf(lanes[i].code)) << lanes[i].heat.toStdString() << " " << i;
        EXPECT_EQ(meet::trimmedText(e.unit), textOf(lanes[i].unit))
            << lanes[i].heat.toStdString() << " " << i;
        // The comparisons above work on plain text, so that the cells are really there and not
        // Null is checked on its own.
        EXPECT_TRUE(lanes[i].code && lanes[i].unit)
            << "a named lane's missing code or unit is the empty text";
    }
    // Without this the loop would also pass if the rule gave no lane to anybody.
    EXPECT_GT(owners, 100);
}

} // namespace
