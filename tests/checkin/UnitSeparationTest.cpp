/*
 * Checks the step that spreads athletes of one unit over the heats of their event group, and the
 * check that reports repeats still left. The first tests work on heats in memory: separated() runs
 * the separation over them and pictures the lanes. The last two store heats and call
 * separateUnits(), which must bring every result back to its own row. Units are compared trimmed
 * and as whole names.
 */
#include "HeatTableFixture.h"

#include "checkin/UnitSeparation.h"

using namespace Qt::StringLiterals;
using namespace cifix;
using checkin::TableHeat;

namespace {

// "name@unit" per lane of each heat, as the separation leaves one event group.
QStringList separated(std::vector<HeatRow> heats) {
    std::vector<TableHeat> rows;
    for (HeatRow& h : heats)
        rows.push_back({0, h});
    QStringList out;
    for (const TableHeat& t : checkin::forEachLaneEventGroup(rows, checkin::SameUnitSeparation)) {
        QStringList lanes;
        // Name and unit are read without a test for Null, which relies on the separation leaving
        // text in every lane, with Null turned into the empty text.
        for (int l = 1; l <= 8; ++l)
            lanes << (t.heat.name(l)->isEmpty() ? u"_"_s : *t.heat.name(l) + u'@' + *t.heat.unit(l));
        out << lanes.join(u' ');
    }
    return out;
}

// All heats made here share number, event and group, so they form one event group; rows are told
// apart by position alone.
HeatRow lanes(const QStringList& words) {
    return heat(u"001"_s, u"100米"_s, u"男"_s, words);
}

TEST(SameUnitSeparation, MovesRepeatedUnitsToOtherHeatsOfTheEventGroup) {
    // In the first case a2 repeats A in heat 1 and trades with b1, the first athlete of another
    // unit in heat 2; the empty lanes before b1 are passed over. In the second case no later heat
    // exists, so a1, the first of the pair, trades back with b1. In the last case "A " and " A"
    // count as one unit, and the units come out trimmed.
    const struct {
        const char* name;
        std::vector<HeatRow> heats;
        QStringList expected;
    } cases[] = {
        {"a repeat goes to the first later cell of another unit",
         {lanes({u"-"_s, u"-"_s, u"a1@A"_s, u"a2@A"_s}), lanes({u"-"_s, u"-"_s, u"b1@B"_s, u"c1@C"_s})},
         {u"_ _ a1@A b1@B _ _ _ _"_s, u"_ _ a2@A c1@C _ _ _ _"_s}},
        {"a repeat in the last heat goes back to an earlier heat",
         {lanes({u"b1@B"_s, u"c1@C"_s}), lanes({u"a1@A"_s, u"a2@A"_s})},
         {u"a1@A c1@C _ _ _ _ _ _"_s, u"b1@B a2@A _ _ _ _ _ _"_s}},
        {"one unit everywhere: nothing moves",
         {lanes({u"a1@A"_s, u"a2@A"_s}), lanes({u"a3@A"_s, u"a4@A"_s})},
         {u"a1@A a2@A _ _ _ _ _ _"_s, u"a3@A a4@A _ _ _ _ _ _"_s}},
        {"one heat: nothing moves", {lanes({u"a1@A"_s, u"a2@A"_s})}, {u"a1@A a2@A _ _ _ _ _ _"_s}},
        {"a unit whose name is part of another's is no repeat in the last heat",
         {lanes({u"b1@B"_s}), lanes({u"x1@一中"_s, u"y1@第一中学"_s})},
         {u"b1@B _ _ _ _ _ _ _"_s, u"x1@一中 y1@第一中学 _ _ _ _ _ _"_s}},
        {"beside such a name, a real repeat in the last heat still goes back",
         {lanes({u"b1@B"_s}), lanes({u"x1@一中"_s, u"y1@第一中学"_s, u"x2@一中"_s})},
         {u"x1@一中 _ _ _ _ _ _ _"_s, u"b1@B y1@第一中学 x2@一中 _ _ _ _ _"_s}},
        {"units differing only by end blanks are one unit",
         {lanes({u"a1@A "_s, u"a2@ A"_s}), lanes({u"b1@B"_s})},
         {u"a1@A b1@B _ _ _ _ _ _"_s, u"a2@A _ _ _ _ _ _ _"_s}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(separated(c.heats), c.expected) << c.name;
        // Two runs on the same heats must agree, so the separation may not depend on chance.
        EXPECT_EQ(separated(c.heats), separated(c.heats)) << c.name << ": the same result twice";
    }
}

TEST(SameUnitCheck, FindsRowsWhereOneUnitStandsTwiceAndCountsThem) {
    HeatRow nulls = lanes({u"a1@A"_s});
    HeatRow special = heat(u"012SP"_s, u"100米"_s, u"男"_s, {});
    // A special heat is counted like the others: its two equal unit cells make row 4 a hit.
    special.unit(1) = u"07#"_s;
    special.unit(2) = u"07#"_s;
    // Results are indexes from 0. Row 1 matches after trimming; row 2 does not, as 一中 is merely
    // part of 第一中学. Null units in row 3 and empty ones in row 5 are no repeat.
    const std::vector<HeatRow> rows{
        lanes({u"a1@A"_s, u"b1@B"_s}),
        lanes({u"a1@A"_s, u"a2@ A "_s}),
        lanes({u"x1@一中"_s, u"y1@第一中学"_s}),
        nulls,
        special,
        lanes({u"a1@A"_s, u"_@"_s, u"_@"_s}),
    };
    EXPECT_EQ(checkin::SameUnitCheck(rows), (std::vector<size_t>{1, 4}));
    EXPECT_EQ(checkin::sameUnitCheckMessage(2),
              u"经检查，仍有  2 小组存在同单位的选手，见表内高亮显示部分！可以进行人工调整"
              u"（使用“同单位交换道次”按钮）。"_s);
    // No rows left means an empty text.
    EXPECT_EQ(checkin::sameUnitCheckMessage(0), QString());
}

TEST_F(HeatTableTest, SeparationWritesEveryEventGroupIntoItsOwnRows) {
    // The special heat stands between the two heats of the group, so results written by running
    // count instead of by row would land in it.
    store({heat(u"001"_s, u"100米"_s, u"男"_s, {u"-"_s, u"-"_s, u"a1@A"_s, u"a2@A"_s}),
           heat(u"009SP"_s, u"100米"_s, u"男"_s, {u"S#"_s}),
           heat(u"002"_s, u"100米"_s, u"男"_s, {u"-"_s, u"-"_s, u"b1@B"_s, u"c1@C"_s})});

    checkin::separateUnits(m_heats);

    EXPECT_EQ(names(stored()), (QStringList{u"001: _ _ a1 b1 _ _ _ _"_s, u"009SP: S# · · · · · · ·"_s,
                                            u"002: _ _ a2 c1 _ _ _ _"_s}));
    std::vector<HeatRow> rows;
    for (const TableHeat& t : stored())
        rows.push_back(t.heat);
    EXPECT_TRUE(checkin::SameUnitCheck(rows).empty());
}

TEST_F(HeatTableTest, AUnitNamedInsideAnotherUnitsNameMovesNobodyInTheStoredHeats) {
    // 一中 and 中学 both occur inside 第一中学, and 002 is the last heat of its group. A search for part
    // of a name would send somebody back to 001. The free lanes still change from Null to empty
    // text.
    store({heat(u"001"_s, u"100米"_s, u"男"_s, {u"b1@B"_s, u"c1@C"_s}),
           heat(u"002"_s, u"100米"_s, u"男"_s, {u"x1@一中"_s, u"y1@第一中学"_s, u"z1@中学"_s})});

    checkin::separateUnits(m_heats);

    EXPECT_EQ(names(stored()), (QStringList{u"001: b1 c1 _ _ _ _ _ _"_s, u"002: x1 y1 z1 _ _ _ _ _"_s}));
}

} // namespace
