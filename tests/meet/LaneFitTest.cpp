/*
 * Checks how heat lanes are matched to the entries they belong to. laneOwnership gives one owner
 * per lane, as an index into the entries or one of two markers, plus a line of text for lanes that
 * stay unclear; sharedLanes is checked for those lines alone. The first two tests build their rows
 * with small helpers that agree on event, group and unit by default. The last one feeds LaneFit
 * directly: lanes first, then entries, then a question for each lane.
 */
#include "meet/LaneFit.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int nobody = meet::LaneOwnership::nobody;
constexpr int unclear = meet::LaneOwnership::unclear;

meet::EntryRow entry(const QString& id, const QString& name, const QString& group = u"甲组"_s,
                     const QString& unit = u"一中"_s) {
    return {id, name, unit, group, u"100米"_s};
}

// The defaults match those of entry(), so a case spells out only what should tell pupils apart. A
// code or unit of std::nullopt means the lane carries none.
meet::HeatLane lane(const QString& name, const meet::Cell& code, const meet::Cell& unit = u"一中"_s,
                    int number = 2, const QString& heat = u"101"_s) {
    return {u"100米"_s, u"甲组"_s, u"决赛"_s, heat, number, name, code, unit};
}

TEST(LaneFit, ALaneBelongsToTheEntryItsNameCodeAndUnitTellApartAndOnlyThatOne) {
    const struct {
        const char* why;
        std::vector<meet::EntryRow> entries;
        meet::HeatLane lane;
        int owner;
    } cases[] = {
        {"one bearer of the name, whatever the code",
         {entry(u"01"_s, u"王浩"_s)},
         lane(u" 王浩 "_s, u"99"_s),
         0},
        {"namesakes told apart by the code",
         {entry(u"01"_s, u"王浩"_s), entry(u" 02"_s, u"王浩"_s)},
         lane(u"王浩"_s, u"02 "_s),
         1},
        {"namesakes of two classes told apart by the lane's unit",
         {entry(u"51005"_s, u"王浩"_s, u"甲组"_s, u"五年级一班"_s),
          entry(u"52005"_s, u"王浩"_s, u"甲组"_s, u"五年级二班"_s)},
         lane(u"王浩"_s, std::nullopt, u" 五年级二班"_s),
         1},
        {"the code counts before the unit",
         {entry(u"51005"_s, u"王浩"_s, u"甲组"_s, u"五年级一班"_s),
          entry(u"52005"_s, u"王浩"_s, u"甲组"_s, u"五年级二班"_s)},
         lane(u"王浩"_s, u"51005"_s, u"五年级二班"_s),
         0},
        {"a namesake of another group is no namesake",
         {entry(u"52005"_s, u"王浩"_s), entry(u"52005"_s, u"王浩"_s, u"乙组"_s)},
         lane(u"王浩"_s, u"52005"_s),
         0},
        {"namesakes of one code and one unit",
         {entry(u"52005"_s, u"王浩"_s), entry(u"52005"_s, u"王浩"_s)},
         lane(u"王浩"_s, u"52005"_s),
         unclear},
        {"namesakes and a lane without a code or unit",
         {entry(u"01"_s, u"王浩"_s), entry(u"02"_s, u"王浩"_s)},
         lane(u"王浩"_s, std::nullopt, std::nullopt),
         unclear},
        {"a name read as every road reads it: a full-width blank and a zero-width space are nothing",
         {entry(u"01"_s, u"王芳　"_s), entry(u"02"_s, u"李明"_s)},
         lane(u"王\u200b芳"_s, std::nullopt),
         0},
        {"nobody of the name", {entry(u"01"_s, u"王浩"_s)}, lane(u"王浩B"_s, u"01"_s), nobody},
        {"a lane of only invisible characters takes nobody",
         {entry(u"01"_s, u""_s)},
         lane(u"\u200b"_s, u"01"_s),
         nobody},
    };
    // Each case passes a single lane, so the result depends on the entries alone and never on a
    // second lane fitting the same pupil.
    for (const auto& c : cases) {
        const meet::LaneOwnership owned = meet::laneOwnership(c.entries, {c.lane});
        EXPECT_EQ(owned.owners, std::vector<int>{c.owner}) << c.why;
        // Only an unclear lane is reported; a lane that fits nobody yields no line.
        EXPECT_EQ(owned.lines.size(), c.owner == unclear ? 1 : 0) << c.why;
    }
    // The line names where the lane stands, whom it holds and every entry it fits.
    EXPECT_EQ(
        meet::sharedLanes({entry(u"52005"_s, u"王浩"_s), entry(u"52005"_s, u"王浩"_s)},
                          {lane(u"王浩"_s, u"52005"_s)}),
        QStringList{u"100米 甲组 决赛 第101组 第2道 王浩（编码 52005）：同时符合 一中 王浩（编码 52005）、"
                    u"一中 王浩（编码 52005）"_s});
}

// Two 王浩 of two classes in one final whose lanes both carry the first one's code, as a completion by name
// used to leave them: neither lane belongs to anyone, the other pupil is not credited with a lane, and
// the pupil is named once with both lanes.
TEST(LaneFit, TwoLanesOfOneHeatThatFitOnePupilBelongToNobody) {
    const std::vector<meet::EntryRow> entries{entry(u"52001"_s, u"李明"_s, u"甲组"_s, u"五年级二班"_s),
                                              entry(u"51005"_s, u"王浩"_s, u"甲组"_s, u"五年级一班"_s),
                                              entry(u"52005"_s, u"王浩"_s, u"甲组"_s, u"五年级二班"_s)};
    const std::vector<meet::HeatLane> lanes{lane(u"李明"_s, u"52001"_s, u"五年级二班"_s, 1),
                                            lane(u"王浩"_s, u"51005"_s, u"五年级一班"_s, 2),
                                            lane(u"王浩"_s, u"51005"_s, u"五年级一班"_s, 3),
                                            // the same pupil in a heat of another number is his there
                                            lane(u"王浩"_s, u"51005"_s, u"五年级一班"_s, 4, u"102"_s)};
    // Lanes 2 and 3 of heat 101 both carry 51005 and so both fit entry 1, which makes both
    // unclear. Lane 4 carries the same code in heat 102 and keeps its owner, because the clash is
    // counted within one heat.
    const meet::LaneOwnership owned = meet::laneOwnership(entries, lanes);
    EXPECT_EQ(owned.owners, (std::vector<int>{0, unclear, unclear, 1}));
    EXPECT_EQ(owned.lines,
              QStringList{u"100米 甲组 决赛 第101组 第2道 王浩（编码 51005）、第3道 王浩（编码 51005）："
                          u"都符合 五年级一班 王浩（编码 51005）"_s});
    // The flags run parallel to the entries. Only entry 0 is marked, and its lane is not shared,
    // so the clash over entry 1 goes unmentioned.
    EXPECT_EQ(meet::sharedLanes(entries, lanes, {true, false, false}), QStringList())
        << "only the lanes of the entries a walk concerns are named";
}

TEST(LaneFit, AmongAHundredLanesOfOneGroupEachFitsOnlyItsOwnPupilAndNoneOfAnotherGroup) {
    meet::LaneFit fit;
    std::vector<int> lanes;
    // Dividing by 8 puts lanes 1 to 7 under 0, 8 to 15 under 1, and so on up to 12 for lane 100.
    for (int n = 1; n <= 100; ++n)
        lanes.push_back(fit.addLane(0, size_t(n / 8), u"选手"_s + QString::number(n), QString(), QString()));
    // Group 1 holds pupils of the same names, and group 0 pupils whose names no lane bears.
    const auto none = [] { return QString(); };
    // A running index here, hiding the helper of the same name. Group 1 takes 0 to 199 and group 0
    // takes 200 to 399, so a match in the wrong group would show up as an index below 200.
    int entry = 0;
    for (size_t group : {size_t(1), size_t(0)})
        for (int n = 1; n <= 200; ++n)
            fit.addEntry(entry++, group, u"选手"_s + QString::number(n), none, none);
    // Entry 400 bears the name of lane 1 but stands in group 7, so it must not appear among that
    // lane's fits.
    fit.addEntry(entry, 7, u"选手1"_s, none, none);
    std::vector<int> fits;
    for (int n = 1; n <= 100; ++n) {
        // The vector is reused without being cleared, so the comparison below also requires
        // fitting() to replace what the previous lane left. Lane 1 expects entry 200 and lane 100
        // entry 299.
        fit.fitting(lanes[size_t(n - 1)], fits);
        EXPECT_EQ(fits, std::vector<int>{200 + n - 1}) << n;
    }
    EXPECT_TRUE(fit.entriesOfTwoLanes().empty());
}

} // namespace
