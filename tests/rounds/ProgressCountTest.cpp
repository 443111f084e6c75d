// The schedule progress count as one plain function over the three tables as stored.

#include "rounds/ProgressCount.h"
#include "db/TableAthletes.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "support/MeetRows.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 100米 run in heats, the combined event 二项 of 跨栏 and 铅球, groups 男甲 and 女甲; `hurdlesCapacity` is
// 跨栏's capacity as the lists hold it.
meet::MeetLists listsWith(const QString& hurdlesCapacity) {
    meet::MeetLists lists;
    lists.setGroups({u"男甲"_s, u"女甲"_s});
    lists.readEvents({{u"100米"_s, u"8"_s, vb::Variant::null()},
                      {u"二项"_s, u""_s, u"%跨栏%铅球%"_s},
                      {u"跨栏"_s, hurdlesCapacity, vb::Variant::null()},
                      {u"铅球"_s, u"0"_s, vb::Variant::null()}});
    return lists;
}

// The grid as the window lays it out from those lists: the group codes in row 0, the event codes in column 0.
rounds::ProgressSheet laidOut() {
    rounds::ProgressSheet sheet(5, 3);
    sheet.text(0, 1) = u"男甲"_s;
    sheet.text(0, 2) = u"女甲"_s;
    const QString events[] = {u"100米"_s, u"二项"_s, u"跨栏"_s, u"铅球"_s};
    for (int r = 1; r <= 4; ++r)
        sheet.text(r, 0) = events[r - 1];
    return sheet;
}

class ProgressCountTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        namespace hr = db::heatrow::col;
        rows.firstRoundHeat({{hr::heatNumber, u"001"_s}, {hr::event, u"100米"_s}, {hr::group, u"男甲"_s}})
            .set(db::heatrow::columns()[size_t(db::heatrow::pos::slot(1))].name, u"陶喆"_s)
            .set(db::heatrow::columns()[size_t(db::heatrow::pos::slot(2))].name, u"王堃"_s);
        for (const QString& event : {u"100米"_s, u"二项%跨栏"_s, u"二项%跨栏"_s})
            rows.athlete({{db::athletes::col::event, event}, {db::athletes::col::group, u"女甲"_s}});
        namespace h = db::heat::col;
        for (const QString& number : {u"101"_s, u"102"_s})
            rows.heat({{h::heatNumber, number},
                       {h::event, u"100米"_s},
                       {h::group, u"男甲"_s},
                       {h::round, u"决赛"_s}});
        rows.write();
    }

    rounds::ProgressCount count(const meet::MeetLists& listed, const meet::MeetLists& current) {
        const auto heats = m_meet.stored(db::heatrow::firstRoundTable);
        const auto entries = m_meet.stored(db::athletes::table);
        const auto results = m_meet.stored(db::heat::table);
        return rounds::countProgress(laidOut(), listed, current, {*heats, *entries, *results});
    }

    testsupport::TempProgramFolder m_folder;
    meet::MeetData m_meet{m_folder.mainDatabase()};
};

TEST_F(ProgressCountTest, HeatsGoByTheListedEventsEntriesByTheCapacitiesOfNowAndFinalsColourEveryCell) {
    // 跨栏 ran in heats when the grid was laid out; 项目 now says it does not.
    const rounds::ProgressCount c = count(listsWith(u"8"_s), listsWith(u"0"_s));
    EXPECT_TRUE(c.stop.isEmpty());
    EXPECT_TRUE(c.duplicateFinals);
    ASSERT_EQ(c.sheet.rows(), 7);
    EXPECT_EQ(c.sheet.text(1, 1), u"预定:1小组2人/现在:完成决赛"_s);
    EXPECT_EQ(c.sheet.colour(1, 1), rounds::progressYellow);
    EXPECT_EQ(c.sheet.text(1, 2), u"预定:1 人/现在:未决赛"_s);
    EXPECT_EQ(c.sheet.colour(1, 2), rounds::progressRed);
    EXPECT_EQ(c.sheet.text(5, 0), u"二项%跨栏"_s);
    EXPECT_EQ(c.sheet.text(5, 2), u"预定:2 人/现在:未决赛"_s);
    EXPECT_EQ(c.sheet.colour(2, 1), rounds::progressWhite);
}

TEST_F(ProgressCountTest, StopsAfterTheFirstRoundPassesWithoutEntriesOrEvents) {
    const struct {
        const char* what;
        bool entries;
        meet::MeetLists current;
        QString stop;
    } cases[] = {
        {"no events in 项目 now", true, meet::MeetLists{}, meet::emptyEventsMessage},
        {"no entries stored", false, listsWith(u"8"_s), u"报名表为空！"_s},
    };
    for (const auto& k : cases) {
        if (!k.entries) m_folder.execute(u"delete from 运动员"_s);
        const rounds::ProgressCount c = count(listsWith(u"8"_s), k.current);
        EXPECT_EQ(c.stop, k.stop) << k.what;
        EXPECT_FALSE(c.duplicateFinals) << k.what;
        EXPECT_EQ(c.sheet.text(1, 1), u"1小组2人"_s) << k.what;
        EXPECT_EQ(c.sheet.text(1, 2), u""_s) << k.what << ": no entry texts";
        EXPECT_EQ(c.sheet.rows(), 7) << k.what << ": the sub-event rows are there";
        EXPECT_EQ(c.sheet.colour(1, 1), rounds::progressWhite) << k.what;
    }
}

// The scoring placed the totals of 二项 女甲 (step 2): its sub-events, run in first-round heats only, are
// done there. Before the places are given, or once 清除成绩 has emptied them, they are not.
TEST_F(ProgressCountTest, TheSubEventsOfACombinedEventWhoseTotalsHoldPlacesCountAsDone) {
    namespace a = db::athletes::col;
    testsupport::MeetRows rows(m_folder.mainDatabase());
    rows.athlete({{a::name, u"甲"_s}, {a::event, u" 二项"_s}, {a::group, u"女甲 "_s}, {a::place, u""_s}});
    rows.athlete({{a::name, u"乙"_s}, {a::event, u"二项"_s}, {a::group, u"女甲"_s}, {a::place, u"0"_s}});
    rows.athlete({{a::name, u"丙"_s}, {a::event, u"二项"_s}, {a::group, u"男甲"_s}, {a::place, u"1"_s}});
    rows.write();
    const struct {
        const char* what;
        const char16_t* place; // of 甲, the first total of 女甲
        bool done;
    } cases[] = {
        {"not placed yet", u"", false},
        {"cleared", u"0", false},
        {"placed first", u"1", true},
        {"placed as typed", u" 2 ", true},
    };
    for (const auto& k : cases) {
        m_folder.execute(u"update 运动员 set 名次 = '"_s + QString::fromUtf16(k.place) +
                         u"' where 姓名 = '甲'"_s);
        const rounds::ProgressCount c = count(listsWith(u"8"_s), listsWith(u"0"_s));
        EXPECT_EQ(c.sheet.text(5, 2), k.done ? u"预定:2 人/现在:完成决赛"_s : u"预定:2 人/现在:未决赛"_s)
            << k.what;
        EXPECT_EQ(c.sheet.colour(5, 2), k.done ? rounds::progressGreen : rounds::progressRed) << k.what;
        EXPECT_EQ(c.sheet.colour(1, 2), rounds::progressRed) << k.what << ": 100米 goes by its own final";
    }
}

} // namespace
