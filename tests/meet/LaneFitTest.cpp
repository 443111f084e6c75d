#include "meet/LaneFit.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

meet::EntryRow entry(const QString& id, const QString& name, const QString& group = u"甲组"_s) {
    return {id, name, u"一中"_s, group, u"100米"_s};
}

meet::HeatLane lane(const QString& name, const meet::Cell& code) {
    return {u"100米"_s, u"甲组"_s, u"决赛"_s, u"101"_s, 2, name, code, u"一中"_s};
}

TEST(LaneFit, ALaneFitsTheEntryItsNameAndCodeTellApartAndOnlyThatOne) {
    const struct {
        const char* why;
        std::vector<meet::EntryRow> entries;
        meet::HeatLane lane;
        std::vector<int> fits;
    } cases[] = {
        {"one bearer of the name, whatever the code",
         {entry(u"01"_s, u"王浩"_s)},
         lane(u" 王浩 "_s, u"99"_s),
         {0}},
        {"namesakes told apart by the code",
         {entry(u"01"_s, u"王浩"_s), entry(u" 02"_s, u"王浩"_s)},
         lane(u"王浩"_s, u"02 "_s),
         {1}},
        {"a namesake of another group is no namesake",
         {entry(u"52005"_s, u"王浩"_s), entry(u"52005"_s, u"王浩"_s, u"乙组"_s)},
         lane(u"王浩"_s, u"52005"_s),
         {0}},
        {"namesakes of one code",
         {entry(u"52005"_s, u"王浩"_s), entry(u"52005"_s, u"王浩"_s)},
         lane(u"王浩"_s, u"52005"_s),
         {0, 1}},
        {"namesakes and a lane without a code",
         {entry(u"01"_s, u"王浩"_s), entry(u"02"_s, u"王浩"_s)},
         lane(u"王浩"_s, std::nullopt),
         {0, 1}},
        {"nobody of the name", {entry(u"01"_s, u"王浩"_s)}, lane(u"王浩B"_s, u"01"_s), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(meet::laneFits(c.entries, {c.lane}), std::vector<std::vector<int>>{c.fits}) << c.why;
        const QStringList shared = meet::sharedLanes(c.entries, {c.lane});
        EXPECT_EQ(shared.size(), c.fits.size() > 1 ? 1 : 0) << c.why;
    }
    // The line names where the lane stands, whom it holds and every entry it fits.
    EXPECT_EQ(
        meet::sharedLanes({entry(u"52005"_s, u"王浩"_s), entry(u"52005"_s, u"王浩"_s)},
                          {lane(u"王浩"_s, u"52005"_s)}),
        QStringList{u"100米 甲组 决赛 第101组 第2道 王浩（编码 52005）：同时符合 一中 王浩（编码 52005）、"
                    u"一中 王浩（编码 52005）"_s});
}

TEST(LaneFit, AmongAHundredLanesOfOneGroupEachFitsOnlyItsOwnPupilAndNoneOfAnotherGroup) {
    meet::LaneFit fit;
    std::vector<int> lanes;
    for (int n = 1; n <= 100; ++n)
        lanes.push_back(fit.addLane(0, u"选手"_s + QString::number(n), QString()));
    // Group 1 holds pupils of the same names, and group 0 pupils whose names no lane bears.
    int entry = 0;
    for (size_t group : {size_t(1), size_t(0)})
        for (int n = 1; n <= 200; ++n)
            fit.addEntry(entry++, group, u"选手"_s + QString::number(n), [] { return QString(); });
    fit.addEntry(entry, 7, u"选手1"_s, [] { return QString(); });
    std::vector<int> fits;
    for (int n = 1; n <= 100; ++n) {
        fit.fitting(lanes[size_t(n - 1)], fits);
        EXPECT_EQ(fits, std::vector<int>{200 + n - 1}) << n;
    }
}

} // namespace
