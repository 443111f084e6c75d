// Rows written by naming their columns: the rest left to the table, values converted as the program
// converts them, every row of a write stored together or not at all.

#include "support/MeetRows.h"
#include "db/TableAthletes.h"
#include "db/TableCertificateBoxes.h"
#include "db/TableCertificateTemplates.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TablePlannedTimes.h"
#include "db/TablePupils.h"
#include "db/TableRecords.h"
#include "db/TableRoundSummary.h"
#include "db/TableScoringRules.h"
#include "db/TableUnits.h"
#include "support/SqliteFile.h"
#include "support/TempProgramFolder.h"
#include "support/VbErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using testsupport::MeetRows;

namespace {

class MeetRowsTest : public testing::Test {
protected:
    // Opens the database file anew for each call, so it sees what a write has stored and not the
    // rows still pending in m_rows.
    QStringList stored(const QString& sql) const { return SqliteFile(m_folder.mainDatabase()).rows(sql); }

    testsupport::TempProgramFolder m_folder;
    // Declared after the folder, because its initializer needs the path of the database in it.
    MeetRows m_rows{m_folder.mainDatabase()};
};

TEST_F(MeetRowsTest, ColumnsNotNamedKeepWhatANewRowOfTheTableHolds) {
    namespace unit = db::units::col;
    // The two units are named in the two possible ways, by chained set calls and by a list, and
    // fill different columns; one write must keep each row's own gaps.
    m_rows.unit().set(unit::name, u"一中"_s).set(unit::code, u"01"_s);
    m_rows.unit({{unit::name, u"二中"_s}, {unit::entryPassword, u"0530"_s}});
    m_rows.record({{db::records::col::event, u"100米"_s}});
    m_rows.record({{db::records::col::event, u"跳远"_s}});
    m_rows.write();
    EXPECT_EQ(
        stored(u"select * from 单位 order by rowid"_s),
        (QStringList{u"一中|01|<null>|<null>|<null>|<null>"_s, u"二中|<null>|<null>|<null>|<null>|0530"_s}));
    // No row number was given, yet the rows read 1 and 2.
    EXPECT_EQ(stored(u"select 行号, 项目码, 记录 from 历史记录 order by rowid"_s),
              (QStringList{u"1|100米|<null>"_s, u"2|跳远|<null>"_s}))
        << "the autonumber is the database's";
    // A successful write leaves no rows behind, so a further write would not store them again.
    EXPECT_EQ(m_rows.pending(), 0);
}

TEST_F(MeetRowsTest, ValuesAreConvertedForTheirColumnAsTheProgramConvertsThem) {
    namespace unit = db::units::col;
    // The expected text pairs SQLite's storage class with the value, which tells apart what looks
    // alike when printed: " 12.5 " must arrive as real|12.5 and not as a text.
    const struct {
        const char* name;
        QString column;
        vb::Variant value;
        QString stored; // type|value
    } cases[] = {
        {"a number into a text column is its text", unit::code, 5, u"text|5"_s},
        {"a numeric text into a real column is its number", unit::total, u" 12.5 "_s, u"real|12.5"_s},
        {"the empty text into a real column is Null", unit::total, u""_s, u"null|<null>"_s},
        {"the empty text into a text column stays the empty text", unit::rank, u""_s, u"text|"_s},
        {"a set Null is Null", unit::department, vb::Variant::null(), u"null|<null>"_s},
    };
    for (const auto& c : cases) {
        m_rows.unit().set(c.column, c.value);
        // Writes once per case, so the row with the highest rowid is this case's row; those of
        // earlier cases stay in the table.
        m_rows.write();
        EXPECT_EQ(stored(u"select typeof(%1), %1 from 单位 order by rowid desc limit 1"_s.arg(c.column)),
                  QStringList{c.stored})
            << c.name;
    }
}

TEST_F(MeetRowsTest, SettingAColumnAgainReplacesItsValue) {
    // The value comes first from the list and then from set on the same row. A single stored row
    // shows that the second call changed it and added none.
    m_rows.group({{db::groups::col::code, u"男甲"_s}}).set(db::groups::col::code, u"女甲"_s);
    m_rows.write();
    EXPECT_EQ(stored(u"select 组码 from 分组"_s), QStringList{u"女甲"_s});
}

TEST_F(MeetRowsTest, EveryTableOfTheMeetTakesItsRows) {
    const struct {
        // A pointer to the member function that adds a row to the table, so one loop can run
        // through them all.
        MeetRows::Row& (MeetRows::*add)(MeetRows::Values);
        QString table;
        QString column;
    } cases[] = {
        {&MeetRows::event, u"项目"_s, db::events::col::code},
        {&MeetRows::group, u"分组"_s, db::groups::col::code},
        {&MeetRows::unit, u"单位"_s, db::units::col::name},
        {&MeetRows::pupil, u"名单"_s, db::pupils::col::name},
        {&MeetRows::record, u"历史记录"_s, db::records::col::event},
        {&MeetRows::scoringRule, u"计分值表"_s, db::scoringrules::col::scoring},
        {&MeetRows::athlete, u"运动员"_s, db::athletes::col::name},
        {&MeetRows::firstRoundHeat, u"预备进程"_s, db::heatrow::col::code(8)},
        {&MeetRows::laterRoundHeat, u"后续进程"_s, db::heatrow::col::code(8)},
        {&MeetRows::heat, u"比赛进程"_s, db::heat::col::heatNumber},
        {&MeetRows::roundSummary, u"赛次汇总"_s, db::roundsummary::col::qualify},
        {&MeetRows::plannedTime, u"赛次预时"_s, db::plannedtimes::col::time},
        {&MeetRows::certificateTemplate, u"奖证模版表"_s, db::certtemplates::col::templateName},
        {&MeetRows::certificateBox, u"奖证临时表"_s, db::certboxes::col::text},
    };
    // Each row starts empty and gets a text made from its table's name, so a row that lands in the
    // wrong table is noticed. For the heat rows the eighth lane is named, the last one.
    for (const auto& c : cases)
        (m_rows.*c.add)({}).set(c.column, c.table + u"行"_s);
    // One write takes the rows of all these tables together.
    m_rows.write();
    for (const auto& c : cases)
        EXPECT_EQ(stored(u"select \"%1\" from \"%2\""_s.arg(c.column, c.table)),
                  QStringList{c.table + u"行"_s})
            << c.table.toStdString();
}

TEST_F(MeetRowsTest, ARefusedRowOrValueStoresNoneOfTheWriteAndKeepsItsRowsPending) {
    namespace heat = db::heat::col;
    const struct {
        const char* name;
        // Runs outside errorOf, so an error raised while a row is being added would fail the test:
        // the refusal has to come from the write.
        std::function<void(MeetRows&)> addRefused;
    } cases[] = {
        {"a repeated heat number, the key of 比赛进程",
         [](MeetRows& r) {
             // The two heats differ in the name and share only the number, so the key alone can
             // cause the refusal.
             r.heat({{heat::heatNumber, u"001"_s}, {heat::name(1), u"张三"_s}});
             r.heat({{heat::heatNumber, u"001"_s}, {heat::name(1), u"李四"_s}});
         }},
        {"a text that is no number in a real column",
         [](MeetRows& r) {
             r.athlete({{db::athletes::col::finalResult, u"十二秒"_s}});
         }},
    };
    for (const auto& c : cases) {
        // A new object for each case, since refused rows stay pending and would otherwise be
        // written again with the next case.
        MeetRows rows(m_folder.mainDatabase());
        // A valid row goes in before the refused one, to show that it is not stored either.
        rows.unit({{db::units::col::name, u"一中"_s}});
        c.addRefused(rows);
        const int pending = rows.pending();
        EXPECT_NE(testsupport::errorOf([&] { rows.write(); }), 0) << c.name;
        // The sum is 0 only when all three tables are empty, so one query covers both cases.
        EXPECT_EQ(stored(u"select (select count(*) from 单位) + (select count(*) from 比赛进程) + "
                         u"(select count(*) from 运动员)"_s),
                  QStringList{u"0"_s})
            << c.name;
        EXPECT_EQ(rows.pending(), pending) << c.name;
    }
}

// The error is expected from naming the column, without any write. The object can be shared
// between cases because its rows are never written.
TEST_F(MeetRowsTest, NamingAColumnTheTableLacksOrFillsItselfIsRefusedAtOnce) {
    const struct {
        const char* name;
        std::function<void(MeetRows&)> set;
        QString named;
    } cases[] = {
        {"a column of another table", [](MeetRows& r) { r.unit().set(db::athletes::col::id, u"0101"_s); },
         u"ID"_s},
        {"a lane beyond the eighth",
         [](MeetRows& r) {
             // Names the column through the list, where the other cases use set, so both ways are
             // checked.
             r.firstRoundHeat({{u"成绩9"_s, u"12.5"_s}});
         },
         u"成绩9"_s},
        {"the autonumber", [](MeetRows& r) { r.record().set(db::records::col::rowNo, 7); }, u"行号"_s},
    };
    for (const auto& c : cases) {
        try {
            c.set(m_rows);
            // Reached only when nothing was thrown. It records the failure without ending the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::invalid_argument& e) {
            // The message must name the refused column, so that whoever wrote the row can find the
            // mistake.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.named)) << c.name << ": " << e.what();
        }
    }
}

} // namespace
