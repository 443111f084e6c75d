#include "ArrangementFixtures.h"

#include "arrangement/LargerFirstArrangement.h"
#include "arrangement/LastHeatBalancing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arrangement;
using namespace arrfix;

namespace {

const QString full8 = u"P1 P2 P3 P4 P5 P6 P7 P8"_s;
const QString full8After = u"Z1 Z2 Z3 Z4 Z5 Z6 Z7 Z8"_s;

struct Placement {
    bool eventBefore = true; // a full heat of another event comes first in the table
    bool eventAfter = true;  // a full heat of another event comes last, so the walk's rules apply
};

// The event "E" of capacity c with athletes A1 … An in group G1, filled and balanced; every heat pictured.
QStringList balance(int c, int n, Placement where = {}) {
    std::vector<EntryRow> entries;
    std::vector<std::pair<QString, int>> events;
    if (where.eventBefore) {
        append(entries, athletes(u"前"_s, u"G1"_s, 8, u"P"_s));
        events.emplace_back(u"前"_s, 8);
    }
    append(entries, athletes(u"E"_s, u"G1"_s, n));
    events.emplace_back(u"E"_s, c);
    if (where.eventAfter) {
        append(entries, athletes(u"后"_s, u"G1"_s, 8, u"Z"_s));
        events.emplace_back(u"后"_s, 8);
    }
    const CapacityTable capacities = CapacityTable::of(events);
    std::vector<HeatRow> heats = fillLargerFirst(entries, capacities, {QString(), u"G1"_s}).heats;
    balanceLastHeats(heats, capacities);
    QStringList out;
    for (const HeatRow& h : heats) {
        EXPECT_TRUE(lanesConsistent(h)) << lanes(h).toStdString();
        out << lanes(h);
    }
    return out;
}

QStringList expectedWith(QStringList heatsOfE, Placement where = {}) {
    if (where.eventBefore) heatsOfE.prepend(full8);
    if (where.eventAfter) heatsOfE.append(full8After);
    return heatsOfE;
}

struct Case {
    int capacity;
    int athletes;
    QStringList heats; // the heats of E after balancing
};

void check(const Case* cases, size_t count, Placement where) {
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(balance(c.capacity, c.athletes, where), expectedWith(c.heats, where))
            << c.capacity << " lanes, " << c.athletes << " athletes";
    }
}

TEST(LastHeatBalancing, CentresTheLastHeatOfSevenAndEightLanesAndBorrowsTheOuterLanes) {
    static const Case cases[] = {
        {8,
         20,
         {u"A1 A2 A3 A4 A5 A6 A7 A8"_s, u"_ A10 A11 A12 A13 A14 A15 _"_s, u"_ A9 A17 A18 A19 A20 A16 ·"_s}},
        {8, 14, {u"A1 A2 A3 A4 A5 A6 A7 A8"_s, u"_ A9 A10 A11 A12 A13 A14 _"_s}},
        {8, 13, {u"A1 A2 A3 A4 A5 A6 A7 A8"_s, u"_ A9 A10 A11 A12 A13 _ _"_s}},
        {8, 15, {u"A1 A2 A3 A4 A5 A6 A7 A8"_s, u"A9 A10 A11 A12 A13 A14 A15 ·"_s}},
        {8, 9, {u"_ A2 A3 A4 A5 A6 A7 _"_s, u"_ · A1 A9 A8 · · ·"_s}},
        {8, 10, {u"_ A2 A3 A4 A5 A6 A7 _"_s, u"_ _ A1 A9 A10 A8 · ·"_s}},
        {8, 11, {u"_ A2 A3 A4 A5 A6 A7 _"_s, u"_ A1 A9 A10 A11 A8 · ·"_s}},
        // A single heat: the heat before is another event's, nothing is borrowed.
        {8, 1, {u"_ · · A1 · · · ·"_s}},
        {8, 2, {u"_ _ · A1 A2 · · ·"_s}},
        {8, 3, {u"_ _ A1 A2 A3 · · ·"_s}},
        {8, 4, {u"_ _ A1 A2 A3 A4 · ·"_s}},
        {7, 1, {u"_ _ · A1 _ · · ·"_s}},
        {7, 8, {u"_ A2 A3 A4 A5 A6 A7 _"_s, u"_ _ A1 A8 _ _ · ·"_s}},
        {7, 12, {u"A1 A2 A3 A4 A5 A6 A7 ·"_s, u"_ A8 A9 A10 A11 A12 _ _"_s}},
        {7, 13, {u"A1 A2 A3 A4 A5 A6 A7 ·"_s, u"A8 A9 A10 A11 A12 A13 · ·"_s}},
    };
    check(cases, std::size(cases), {});
}

TEST(LastHeatBalancing, MovesTheLastHeatOfFourToSixLanesAndTakesFromTheHeatsBefore) {
    static const Case cases[] = {
        {6, 10, {u"A1 A2 A3 A4 A5 A6 · ·"_s, u"_ A7 A8 A9 A10 _ · ·"_s}},
        {6, 9, {u"A1 A2 A3 A4 A5 A6 · ·"_s, u"_ A7 A8 A9 _ _ · ·"_s}},
        {6, 11, {u"A1 A2 A3 A4 A5 A6 · ·"_s, u"A7 A8 A9 A10 A11 · · ·"_s}},
        {6, 7, {u"_ A2 A3 A4 A5 _ · ·"_s, u"_ A1 A7 A6 · · · ·"_s}},
        {6, 8, {u"_ A2 A3 A4 A5 _ · ·"_s, u"_ A1 A7 A8 A6 · · ·"_s}},
        {6, 1, {u"_ · A1 · · · · ·"_s}},
        {6, 2, {u"_ _ A1 A2 · · · ·"_s}},
        {5, 6, {u"_ A2 A3 A4 _ · · ·"_s, u"_ A1 A6 A5 · · · ·"_s}},
        {5, 8, {u"A1 A2 A3 A4 A5 · · ·"_s, u"_ A6 A7 A8 _ · · ·"_s}},
        {5, 2, {u"_ A1 A2 _ _ · · ·"_s}},
        {5, 1, {u"_ _ A1 _ · · · ·"_s}},
        {4, 6, {u"A1 A2 A3 _ · · · ·"_s, u"A5 A6 A4 · · · · ·"_s}},
        {4, 5, {u"A1 A2 A3 _ · · · ·"_s, u"A5 A4 · · · · · ·"_s}},
        {4, 9, {u"A1 A2 A3 _ · · · ·"_s, u"A5 A6 A7 _ · · · ·"_s, u"A9 A8 A4 · · · · ·"_s}},
        {4, 7, {u"A1 A2 A3 A4 · · · ·"_s, u"A5 A6 A7 · · · · ·"_s}},
        {4, 2, {u"A1 A2 · · · · · ·"_s}},
        {3, 4, {u"A1 A2 A3 · · · · ·"_s, u"A4 · · · · · · ·"_s}},
    };
    check(cases, std::size(cases), {});
}

TEST(LastHeatBalancing, BalancesTheTablesLastEventGroupByItsOwnRules) {
    static const Case cases[] = {
        {8, 9, {u"_ A2 A3 A4 A5 A6 A7 _"_s, u"_ · A1 A9 A8 · · ·"_s}},
        {8, 10, {u"A1 A2 A3 A4 A5 A6 A7 _"_s, u"_ _ A9 A10 A8 · · ·"_s}},
        {8, 11, {u"A1 A2 A3 A4 A5 A6 A7 A8"_s, u"_ _ A9 A10 A11 · · ·"_s}},
        {8, 12, {u"A1 A2 A3 A4 A5 A6 A7 A8"_s, u"_ _ A9 A10 A11 A12 · ·"_s}},
        {8, 13, {u"A1 A2 A3 A4 A5 A6 A7 A8"_s, u"A9 A10 A11 A12 A13 · · ·"_s}},
        {6, 7, {u"_ A2 A3 A4 A5 A6 · _"_s, u"_ A1 A7 _ · · · ·"_s}},
        {6, 8, {u"A1 A2 A3 A4 A5 A6 · _"_s, u"_ A7 A8 _ · · · ·"_s}},
        {7, 9, {u"A1 A2 A3 A4 A5 A6 A7 _"_s, u"_ A8 A9 _ · · · ·"_s}},
        {5, 7, {u"A1 A2 A3 A4 A5 · · _"_s, u"A6 A7 _ · · · · ·"_s}},
        {4, 5, {u"_ A2 A3 A4 · · · _"_s, u"A1 A5 _ · · · · ·"_s}},
        {4, 6, {u"A1 A2 A3 A4 · · · _"_s, u"A5 A6 _ · · · · ·"_s}},
        {6, 9, {u"A1 A2 A3 A4 A5 A6 · ·"_s, u"_ _ A7 A8 A9 · · ·"_s}},
        {7, 11, {u"A1 A2 A3 A4 A5 A6 A7 ·"_s, u"_ _ A8 A9 A10 A11 · ·"_s}},
        {5, 8, {u"A1 A2 A3 A4 A5 · · ·"_s, u"A6 A7 A8 · · · · ·"_s}},
        {8, 1, {u"_ · · A1 · · · ·"_s}},
        {8, 2, {u"_ _ A1 A2 · · · ·"_s}},
        {3, 2, {u"A1 A2 · · · · · ·"_s}},
    };
    check(cases, std::size(cases), {true, false});
    // The table's only row: no heat before.
    EXPECT_EQ(balance(6, 1, {false, false}), (QStringList{u"_ · A1 · · · · ·"_s}));
}

TEST(LastHeatBalancing, CarriesAnEmptyEighthLaneAsAnEmptyNameWithoutUnitOrCode) {
    const CapacityTable capacities = CapacityTable::of({{u"E"_s, 6}});
    std::vector<HeatRow> heats =
        fillLargerFirst(athletes(u"E"_s, u"G1"_s, 7), capacities, {QString(), u"G1"_s}).heats;
    balanceLastHeats(heats, capacities);
    EXPECT_EQ(heats[1].name(4), Cell(u""_s));
    EXPECT_EQ(heats[1].unit(4), std::nullopt);
    EXPECT_EQ(heats[1].code(4), std::nullopt);
    EXPECT_EQ(heats[0].code(8), Cell(u""_s));
}

TEST(LastHeatBalancing, MovesAnAthleteWithoutUnitWithAnEmptyUnitNeverAnotherOne) {
    std::vector<EntryRow> entries = athletes(u"E"_s, u"G1"_s, 13);
    entries[12].unit = std::nullopt;
    entries[12].id = std::nullopt;
    append(entries, athletes(u"后"_s, u"G1"_s, 8, u"Z"_s));
    const CapacityTable capacities = CapacityTable::of({{u"E"_s, 8}, {u"后"_s, 8}});
    std::vector<HeatRow> heats = fillLargerFirst(entries, capacities, {QString(), u"G1"_s}).heats;
    balanceLastHeats(heats, capacities);
    EXPECT_EQ(lanes(heats[1]), u"_ A9 A10 A11 A12 A13 _ _"_s);
    EXPECT_EQ(heats[1].unit(6), Cell(u""_s));
    EXPECT_EQ(heats[1].code(6), Cell(u""_s));
}

TEST(LastHeatBalancing, LeavesSpecialHeatsAndSubEventCodesToTheirOwnCapacity) {
    std::vector<EntryRow> entries = athletes(u"七项%200米"_s, u"G1"_s, 9);
    append(entries, athletes(u"E"_s, u"G1"_s, 13, u"s"_s));
    append(entries, athletes(u"后"_s, u"G1"_s, 8, u"Z"_s));
    const CapacityTable capacities =
        CapacityTable::of({{u"200米"_s, 8}, {u"E"_s, 12}, {u"后"_s, 8}, {u"七项"_s, 0}});
    std::vector<HeatRow> heats = fillLargerFirst(entries, capacities, {QString(), u"G1"_s}).heats;
    const HeatRow special = heats[1];
    balanceLastHeats(heats, capacities);
    EXPECT_EQ(heats[0].event, u"E"_s);
    EXPECT_EQ(slots(heats[1], 24), slots(special, 24));
    // The sub-event heats come last in the table: its last event-group, balanced with eight lanes.
    EXPECT_EQ(lanes(heats[3]), u"_ A2 A3 A4 A5 A6 A7 _"_s);
    EXPECT_EQ(lanes(heats[4]), u"_ · A1 A9 A8 · · ·"_s);
}

// ---- the faults the walk had ----

TEST(LastHeatBalancing, BalancesEveryEventGroupWhenTheFirstHasNoHeatBefore) {
    // A single short heat at the top of the table once ended the walk there, leaving every later
    // event-group but the last as filled.
    std::vector<EntryRow> entries = athletes(u"E"_s, u"G1"_s, 1, u"e"_s);
    append(entries, athletes(u"F"_s, u"G1"_s, 9));
    append(entries, athletes(u"后"_s, u"G1"_s, 8, u"Z"_s));
    const CapacityTable capacities = CapacityTable::of({{u"E"_s, 6}, {u"F"_s, 8}, {u"后"_s, 8}});
    std::vector<HeatRow> heats = fillLargerFirst(entries, capacities, {QString(), u"G1"_s}).heats;
    balanceLastHeats(heats, capacities);
    EXPECT_EQ(lanes(heats[0]), u"_ · e1 · · · · ·"_s);
    EXPECT_EQ(lanes(heats[1]), u"_ A2 A3 A4 A5 A6 A7 _"_s);
    EXPECT_EQ(lanes(heats[2]), u"_ · A1 A9 A8 · · ·"_s);

    // Four lanes, 4 + 1 at the top: the heat two before is missing, the heat before still gives its fourth.
    EXPECT_EQ(balance(4, 5, {false, true}),
              (QStringList{u"A1 A2 A3 _ · · · ·"_s, u"A5 A4 · · · · · ·"_s, full8After}));
}

TEST(LastHeatBalancing, TellsEventGroupsApartWhoseCodesRunTogetherAlike) {
    // 100米 in group 1男 and 100米1 in group 男 read alike when joined: the second never borrows from the
    // first.
    std::vector<EntryRow> entries = athletes(u"100米"_s, u"1男"_s, 8, u"P"_s);
    append(entries, athletes(u"100米1"_s, u"男"_s, 1));
    append(entries, athletes(u"后"_s, u"1男"_s, 8, u"Z"_s));
    const CapacityTable capacities = CapacityTable::of({{u"100米"_s, 8}, {u"100米1"_s, 8}, {u"后"_s, 8}});
    std::vector<HeatRow> heats = fillLargerFirst(entries, capacities, {QString(), u"1男"_s, u"男"_s}).heats;
    balanceLastHeats(heats, capacities);
    ASSERT_EQ(heats.size(), 3u);
    EXPECT_EQ(lanes(heats[0]), full8);
    EXPECT_EQ(lanes(heats[1]), u"_ · · A1 · · · ·"_s);
}

TEST(LastHeatBalancing, LeavesAnEventGroupWithAnAthleteWithoutNameAsFilled) {
    struct Fixture {
        const char16_t* what;
        int capacity;
        int count;
        void (*damage)(std::vector<EntryRow>&);
    };
    const Fixture fixtures[] = {
        // The eight athletes of the last heat have codes but no names: e would be 8.
        {u"no names at all", 8, 16,
         [](std::vector<EntryRow>& e) {
             for (size_t i = 8; i < 16; ++i)
                 e[i].name = std::nullopt;
         }},
        // Six lanes, six athletes without names: the heat before would give up two athletes for nothing.
        {u"six nameless", 6, 12,
         [](std::vector<EntryRow>& e) {
             for (size_t i = 6; i < 12; ++i)
                 e[i].name = std::nullopt;
         }},
        // A nameless athlete in lane 1 ahead of named ones would be overwritten by the moves.
        {u"nameless ahead", 8, 10, [](std::vector<EntryRow>& e) { e[8].name = std::nullopt; }},
        // A blank name with a code is an athlete too.
        {u"blank name", 6, 8, [](std::vector<EntryRow>& e) { e[7].name = u""_s; }},
        // An entry without name, unit or ID leaves a gap before the athletes after it.
        {u"gap", 8, 11,
         [](std::vector<EntryRow>& e) {
             e[8].name = std::nullopt;
             e[8].unit = std::nullopt;
             e[8].id = std::nullopt;
         }},
        // The heat before's lane-1 athlete has no name: he would be carried as an empty lane, or stay
        // while his lane's neighbours move.
        {u"nameless in the heat before", 8, 9, [](std::vector<EntryRow>& e) { e[0].name = std::nullopt; }},
        // Four lanes: the fourth athlete of the heat two before has no name.
        {u"nameless two heats before", 4, 9, [](std::vector<EntryRow>& e) { e[3].name = std::nullopt; }},
    };
    for (const Fixture& f : fixtures) {
        for (const bool last : {false, true}) {
            std::vector<EntryRow> entries = athletes(u"E"_s, u"G1"_s, f.count);
            f.damage(entries);
            std::vector<std::pair<QString, int>> events{{u"E"_s, f.capacity}};
            if (!last) {
                append(entries, athletes(u"后"_s, u"G1"_s, 8, u"Z"_s));
                events.emplace_back(u"后"_s, 8);
            }
            const CapacityTable capacities = CapacityTable::of(events);
            std::vector<HeatRow> heats = fillLargerFirst(entries, capacities, {QString(), u"G1"_s}).heats;
            const std::vector<HeatRow> filled = heats;
            balanceLastHeats(heats, capacities);
            for (size_t i = 0; i < filled.size(); ++i)
                EXPECT_EQ(heats[i].cells, filled[i].cells)
                    << QString::fromUtf16(f.what).toStdString() << (last ? " (last)" : "") << " heat " << i;
        }
    }
}

TEST(LastHeatBalancing, NeverClearsAnAthleteOfTheHeatBeforeWithoutPlacingHim) {
    // Every athlete of the event stands exactly once after balancing, whatever the count.
    for (int c = 4; c <= 8; ++c) {
        for (int n = 1; n <= 3 * c + 1; ++n) {
            for (const bool last : {false, true}) {
                std::vector<EntryRow> entries = athletes(u"E"_s, u"G1"_s, n);
                std::vector<std::pair<QString, int>> events{{u"E"_s, c}};
                if (!last) {
                    append(entries, athletes(u"后"_s, u"G1"_s, 3, u"Z"_s));
                    events.emplace_back(u"后"_s, 8);
                }
                const CapacityTable capacities = CapacityTable::of(events);
                std::vector<HeatRow> heats = fillLargerFirst(entries, capacities, {QString(), u"G1"_s}).heats;
                balanceLastHeats(heats, capacities);
                QStringList seen;
                for (const HeatRow& h : heats)
                    if (h.event == u"E"_s)
                        for (int lane = 1; lane <= 8; ++lane)
                            if (hasText(h.name(lane))) seen << *h.name(lane);
                seen.sort();
                QStringList expected;
                for (int i = 1; i <= n; ++i)
                    expected << u"A"_s + QString::number(i);
                expected.sort();
                EXPECT_EQ(seen, expected) << c << " lanes, " << n << " athletes" << (last ? " (last)" : "");
            }
        }
    }
}

} // namespace
