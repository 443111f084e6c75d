#include "meet/MeetData.h"

#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableUnits.h"
#include "meet/Module1.h"
#include "platform/ado/Recordset.h"
#include "support/MeetRows.h"
#include "support/QStringPrinter.h"
#include "support/SqliteFile.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MeetDataTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.event({{db::events::col::code, u"100米"_s}, {db::events::col::heatCapacity, u"8"_s}});
        rows.event({{db::events::col::code, u" 跳远 "_s}, {db::events::col::heatCapacity, u"12"_s}});
        rows.group({{db::groups::col::code, u"甲组"_s}});
        rows.unit({{db::units::col::name, u" 一中 "_s}});
        rows.unit({{db::units::col::name, u"  "_s}});
        rows.unit({{db::units::col::name, u"二中"_s}});
        rows.athlete({{db::athletes::col::id, u"001"_s}, {db::athletes::col::name, u"张三"_s}});
        rows.write();
        Module1::setConnections(m_folder.path());
        MeetLists::current() = MeetLists{};
    }
    void TearDown() override {
        meet::MeetData::forget();
        MeetLists::current() = MeetLists{};
    }

    testsupport::TempProgramFolder m_folder;
};

TEST_F(MeetDataTest, ReachingASetUpTableOpensItOnceAndPublishesItsList) {
    meet::MeetData& meet = meet::MeetData::current();
    const MeetLists& lists = MeetLists::current();
    EXPECT_EQ(lists.EventCount, 0) << "nothing is read before a table is reached";

    ado::Recordset& events = meet.events();
    EXPECT_EQ(events.recordCount(), 2);
    EXPECT_EQ(lists.EventCount, 2);
    EXPECT_EQ(lists.EventList, (QStringList{QString(), u"100米"_s, u"跳远"_s}));
    meet.units();
    EXPECT_EQ(lists.UnitList, (QStringList{QString(), u"一中"_s, u"二中"_s})) << "blank names left out";
    EXPECT_EQ(meet.unitNames(), (QStringList{u" 一中 "_s, u"  "_s, u"二中"_s}))
        << "the picker keeps them as stored";

    EXPECT_EQ(&meet.events(), &events) << "one recordset for every reader";
    EXPECT_EQ(&meet.eventsTable().recordset(), &events);
    ASSERT_TRUE(meet.refillCapacities());
    EXPECT_EQ(lists.HeatCapacities, (std::vector<int16_t>{0, 8, 12}));
}

// The points table is laid out by list position: a list read afresh takes the confirmed points along.
TEST_F(MeetDataTest, TheConfirmedPointsFollowTheEventsWhenTheyAreReadAgain) {
    MeetLists& lists = MeetLists::current();
    PlaceScoring jump;
    jump.PlaceCount = 3;
    jump.Points = {0, 5, 3, 1};
    lists.ScoringRules = {{{u"跳远"_s, u"甲组"_s}, jump}};
    lists.ScoringConfirmed = true;
    meet::MeetData& meet = meet::MeetData::current();
    meet.groups();
    meet.events();
    EXPECT_EQ(lists.PointsTable.points(2, 1, 1), 5) << "跳远 is the second event";

    meet.events().close();
    m_folder.execute(u"delete from 项目 where 项目码 = '100米'"_s);
    meet.events();
    EXPECT_EQ(lists.EventList, (QStringList{QString(), u"跳远"_s}));
    EXPECT_EQ(lists.PointsTable.points(1, 1, 1), 5) << "the points moved with their event";
    EXPECT_EQ(lists.PointsTable.points(2, 1, 1), 0);
}

TEST_F(MeetDataTest, TheEntriesKeepTheirPendingEditsForEveryReaderUntilCommitted) {
    ado::Recordset& entries = meet::MeetData::current().entries();
    entries.setValue(db::athletes::col::name, u"张三丰"_s);
    EXPECT_EQ(meet::MeetData::current().entries().value(db::athletes::col::name).text(), u"张三丰"_s);
    SqliteFile file(m_folder.mainDatabase());
    EXPECT_EQ(file.value(u"select 姓名 from 运动员"_s), u"张三"_s) << "pending until the batch is committed";
    entries.updateBatch();
    EXPECT_EQ(file.value(u"select 姓名 from 运动员"_s), u"张三丰"_s);
}

TEST_F(MeetDataTest, AnotherMeetGetsAnOwnerOfItsOwnAndAClosedTableOpensAfresh) {
    meet::MeetData& first = meet::MeetData::current();
    ado::Recordset& events = first.events();
    events.close();
    testsupport::MeetRows more(m_folder.mainDatabase());
    more.event({{db::events::col::code, u"铅球"_s}});
    more.write();
    EXPECT_EQ(first.events().recordCount(), 3) << "a closed table is read again on the next reach";
    EXPECT_EQ(MeetLists::current().EventCount, 3);

    testsupport::TempProgramFolder other;
    Module1::setConnections(other.path());
    meet::MeetData& second = meet::MeetData::current();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.events().recordCount(), 0);
    EXPECT_EQ(MeetLists::current().EventCount, 0);
    EXPECT_FALSE(second.refillCapacities()) << "no event rows: the walks say 项目表为空！";
    meet::MeetData::forget();
}

} // namespace
