/*
 * Checks the owner of a meet's open tables against real database files in temporary folders. Rows
 * are written to the file first, setConnections points at its folder, and current() then hands out
 * the owner, whose recordsets are shared by its readers. The lists are derived from those tables
 * and follow them when a closed table is read again. Several tests tell apart three views of one
 * value: the edit pending in a shared recordset, the row as stored() reads it, and the content of
 * the file itself.
 */
#include "meet/MeetData.h"

#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeats.h"
#include "db/TableUnits.h"
#include "meet/MeetDatabases.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "support/MeetRows.h"
#include "support/QStringPrinter.h"
#include "support/SqliteFile.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MeetDataTest : public testing::Test {
protected:
    // The stored codes and names carry blanks on purpose, and one unit is blank throughout, so
    // that trimmed lists can be told from values kept as stored.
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
        meetdb::setConnections(m_folder.path());
    }
    // The owner is static state that would outlive the test. It is dropped here because the
    // fixture's members, the folder among them, are destroyed only after TearDown.
    void TearDown() override { meet::MeetData::forget(); }

    testsupport::TempProgramFolder m_folder;
};

TEST_F(MeetDataTest, TheListsAreReadFromTheStoredSetUpTablesAndATableIsOpenedOnce) {
    meet::MeetData& meet = meet::MeetData::current();
    const meet::MeetLists& lists = meet.lists();
    EXPECT_EQ(lists.EventCount(), 2);
    EXPECT_EQ(lists.EventList, (QStringList{QString(), u"100米"_s, u"跳远"_s}));
    EXPECT_EQ(lists.UnitList, (QStringList{QString(), u"一中"_s, u"二中"_s})) << "blank names left out";
    EXPECT_EQ(meet.unitNames(), (QStringList{u" 一中 "_s, u"  "_s, u"二中"_s}))
        << "the picker keeps them as stored";
    EXPECT_EQ(lists.capacities(), (std::vector<int16_t>{0, 8, 12}));
    EXPECT_EQ(lists.capacityOf(u"跳远"_s), 12);
    EXPECT_FALSE(lists.ScoringConfirmed) << "计分值表 has no rows: no rules in force";

    ado::Recordset& events = meet.events();
    EXPECT_EQ(events.recordCount(), 2);
    EXPECT_EQ(&meet.events(), &events) << "one recordset for every reader";
    EXPECT_EQ(&meet.eventsTable().recordset(), &events);
}

// A table read afresh is what the lists say from then on; the points go with their codes.
TEST_F(MeetDataTest, TheStoredPointsFollowTheEventsWhenTheyAreReadAgain) {
    // The rule goes into the file before current() is first asked for the lists, so their first
    // reading already finds it.
    testsupport::MeetRows rules(m_folder.mainDatabase());
    rules.scoringRule({{u"项目码"_s, u"跳远"_s}, {u"组码"_s, u"甲组"_s}, {u"计分值"_s, u"5/3/1/"_s}});
    rules.write();
    meet::MeetData& meet = meet::MeetData::current();
    const meet::MeetLists& lists = meet.lists();
    ASSERT_TRUE(lists.ScoringConfirmed) << "a stored table the confirm accepts is in force";
    EXPECT_EQ(lists.pointsFor(u"跳远"_s, u"甲组"_s, 1), 5);

    // Closing is what makes the next events() read the file again; without it the open recordset
    // would be handed out with the deleted row still in it.
    meet.events().close();
    m_folder.execute(u"delete from 项目 where 项目码 = '100米'"_s);
    // Called for its effect only: reading the table again refreshes the lists behind the reference
    // taken above. 跳远 moves from slot 2 to slot 1, and its points move with it.
    meet.events();
    EXPECT_EQ(lists.EventList, (QStringList{QString(), u"跳远"_s}));
    EXPECT_EQ(lists.pointsFor(u"跳远"_s, u"甲组"_s, 1), 5) << "the points stay with their event";
    EXPECT_EQ(lists.capacities(), (std::vector<int16_t>{0, 12}));
}

// A new run over the same stored meet needs no confirm of what was stored and valid; what a confirm would
// refuse stays unconfirmed.
TEST_F(MeetDataTest, ANewRunTakesTheStoredSetUpAsItsConfirmsWouldAndNoMore) {
    // Each case spoils at most one of the two set-ups, which shows that refusing the scoring rules
    // leaves the combined events in force and the other way round.
    struct Case {
        const char* name;
        QString jumpScoring;    // 计分值 of 跳远 甲组
        QString pentathlonCode; // the combined event's code
        bool scoringInForce;
        int combinedEvents;
    };
    const Case cases[] = {
        {"both valid", u"5/3/1/"_s, u"男子五项"_s, true, 1},
        {"an empty value refuses the scoring rules", u"5//1/"_s, u"男子五项"_s, false, 1},
        {"a repeated code refuses the combined events", u"5/3/1/"_s, u"跳远"_s, true, 0},
        {"a combined event without its number of sub-events is refused", u"5/3/1/"_s, u"男子两项"_s, true, 0},
    };
    for (const Case& c : cases) {
        // Each case has a folder of its own, apart from the fixture's, so no rows carry over from
        // the case before.
        testsupport::TempProgramFolder folder;
        testsupport::MeetRows rows(folder.mainDatabase());
        rows.event({{db::events::col::code, u"跳远"_s}, {db::events::col::heatCapacity, u"0"_s}});
        rows.event({{db::events::col::code, c.pentathlonCode},
                    {db::events::col::remark, u"%100米%跳高%铅球%跳远%1500米%"_s}});
        rows.group({{db::groups::col::code, u"甲组"_s}});
        rows.scoringRule({{u"项目码"_s, u"跳远"_s}, {u"组码"_s, u"甲组"_s}, {u"计分值"_s, c.jumpScoring}});
        rows.write();
        meetdb::setConnections(folder.path());
        // Forgetting the owner stands in for a program start: the next current() has to build
        // everything from the stored rows.
        meet::MeetData::forget();
        const meet::MeetLists& lists = meet::MeetData::current().lists();
        EXPECT_EQ(lists.ScoringConfirmed, c.scoringInForce) << c.name;
        EXPECT_EQ(lists.pointsFor(u"跳远"_s, u"甲组"_s, 1), c.scoringInForce ? 5 : 0) << c.name;
        EXPECT_EQ(lists.CombinedEventCount(), c.combinedEvents) << c.name;
        // The expected count doubles as the expected index: a single combined event sits at index
        // 1, and 0 means not found.
        EXPECT_EQ(lists.combinedEventIndex(c.pentathlonCode), c.combinedEvents) << c.name;
        // Done inside the loop because this case's folder is destroyed at the end of the
        // iteration.
        meet::MeetData::forget();
    }
}

TEST_F(MeetDataTest, TheEntriesKeepTheirPendingEditsForEveryReaderUntilCommitted) {
    ado::Recordset& entries = meet::MeetData::current().entries();
    // The edit goes to the current row, which is the only athlete SetUp stored.
    entries.setValue(db::athletes::col::name, u"张三丰"_s);
    EXPECT_EQ(meet::MeetData::current().entries().value(db::athletes::col::name).text(), u"张三丰"_s);
    // The file is read past the shared recordset, so it shows only what has really been written.
    SqliteFile file(m_folder.mainDatabase());
    EXPECT_EQ(file.value(u"select 姓名 from 运动员"_s), u"张三"_s) << "pending until the batch is committed";
    entries.updateBatch();
    EXPECT_EQ(file.value(u"select 姓名 from 运动员"_s), u"张三丰"_s);
}

TEST_F(MeetDataTest, AWalkReadsTheRowsAsStoredAndAClearedTableIsEmptyInTheFile) {
    meet::MeetData& meet = meet::MeetData::current();
    meet.entries().setValue(db::athletes::col::name, u"张三丰"_s);
    const std::unique_ptr<ado::Recordset> stored = meet.stored(db::athletes::table);
    EXPECT_EQ(stored->value(db::athletes::col::name).text(), u"张三"_s)
        << "not the shared table's pending edit";
    EXPECT_TRUE(stored->isReadOnly());
    ado::Recordset picked;
    // The value is bound to the question mark rather than written into the SQL; it picks one of
    // the three stored units.
    meet.openStored(picked, u"select 单位名称 from 单位 where 单位名称 = ?"_s, {u"二中"_s});
    EXPECT_EQ(picked.recordCount(), 1);

    meet.clearTable(db::units::table);
    EXPECT_EQ(SqliteFile(m_folder.mainDatabase()).value(u"select count(*) from 单位"_s), u"0"_s);
    EXPECT_THROW(meet.clearTable(u"无此表"_s), vb::Error) << "a table the file lacks is refused";
    EXPECT_EQ(meet.stored(db::units::table)->recordCount(), 0);
}

// The results table stores a row when its cursor leaves it. A walk over the heats as stored reads the
// correction still held by the row being edited: the row is stored first, whichever door the walk reads
// through. A walk over another table leaves the row as it is.
TEST_F(MeetDataTest, AWalkOverTheHeatsAsStoredReadsTheRowBeingEdited) {
    testsupport::MeetRows rows(m_folder.mainDatabase());
    rows.heat({{db::heat::col::heatNumber, u"001"_s}, {db::heat::col::result(1), u"12.5"_s}});
    rows.write();
    meet::MeetData& meet = meet::MeetData::current();
    ado::Recordset& heats = meet.heatResults();
    SqliteFile file(m_folder.mainDatabase());
    const QString storedResult = u"select 成绩1 from 比赛进程"_s;

    heats.setValue(db::heat::col::result(1), u"12.4"_s);
    // All three units count here, the blank one included, since this reads rows and not the
    // trimmed list.
    EXPECT_EQ(meet.stored(db::units::table)->recordCount(), 3);
    EXPECT_EQ(file.value(storedResult), u"12.5"_s) << "another table's walk leaves the row being edited";
    // Asking for the heats as stored writes the pending 12.4 first, so the walk, the file and the
    // edited recordset agree afterwards.
    EXPECT_EQ(meet.stored(db::heat::table)->value(db::heat::col::result(1)).text(), u"12.4"_s);
    EXPECT_EQ(file.value(storedResult), u"12.4"_s);
    EXPECT_EQ(heats.editMode(), ado::EditMode::None);

    // A second edit opens the row again, so that readStored() is tested with something pending
    // too.
    heats.setValue(db::heat::col::result(1), u"12.3"_s);
    ado::RowReader reader = meet.readStored(storedResult);
    // The reader stands before its first row until next() succeeds, so a failure here must stop
    // the test before value(0) is read.
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(0).text(), u"12.3"_s);
}

TEST_F(MeetDataTest, AnotherMeetGetsAnOwnerOfItsOwnAndAClosedTableOpensAfresh) {
    meet::MeetData& first = meet::MeetData::current();
    ado::Recordset& events = first.events();
    events.close();
    testsupport::MeetRows more(m_folder.mainDatabase());
    more.event({{db::events::col::code, u"铅球"_s}});
    more.write();
    EXPECT_EQ(first.events().recordCount(), 3) << "a closed table is read again on the next reach";
    EXPECT_EQ(first.lists().EventCount(), 3);

    testsupport::TempProgramFolder other;
    meetdb::setConnections(other.path());
    // The first owner stays alive beside this one, as the checks through its reference below rely
    // on.
    meet::MeetData& second = meet::MeetData::current();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.events().recordCount(), 0);
    EXPECT_EQ(second.lists().EventCount(), 0) << "no event rows: the walks say 项目表为空！";
    EXPECT_EQ(first.lists().EventCount(), 3) << "each meet has lists of its own";
    // TearDown would come too late for the second folder, which is local to this test body and is
    // destroyed before it runs.
    meet::MeetData::forget();
}

} // namespace
