// A correction typed into the main window's results table while 运动员成绩表 stays open, as it does at a
// results desk: the row keeps the correction until the row is left, and the scoring steps started from the
// open window read the heats as stored. They score what the table shows, or say why the row cannot be
// stored and score nothing. So do the results desk's own walks over the table: the check of the finals,
// the merge and the venue import.

#include "DatabaseRefusals.h"

#include "app/FrmChair.h"
#include "app/Program.h"
#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableHeats.h"
#include "db/TableScoringRules.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "scoring/frmBaoming.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/SqliteFile.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::contains;

namespace {

namespace hc = db::heat::col;
namespace hp = db::heat::pos;

// One lane of a final: name, code, result, place.
struct Lane {
    QString name, code, result, place;
};

// A typed correction: the lane column of the heat's row and the text typed into it.
struct Typed {
    int position;
    QString text;
};

class ResultsTableCorrections : public testsupport::ProgramTest {
protected:
    // Two 王浩 of one unit told apart by their codes, in the 100米; a high jump. Both finals stored, the
    // points of places confirmed; nobody scored yet.
    void SetUp() override {
        ProgramTest::SetUp();
        namespace a = db::athletes::col;
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.event({{db::events::col::code, u"100米"_s}, {db::events::col::heatCapacity, u"8"_s}});
        rows.event({{db::events::col::code, u"跳高"_s}, {db::events::col::heatCapacity, u"0"_s}});
        rows.group({{u"组码"_s, u"男子组"_s}});
        rows.unit({{u"单位名称"_s, u"一中"_s}, {u"代号"_s, u"01"_s}});
        for (const QString& event : {u"100米"_s, u"跳高"_s})
            rows.scoringRule({{db::scoringrules::col::event, event},
                              {db::scoringrules::col::group, u"男子组"_s},
                              {db::scoringrules::col::scoring, u"9/7/6/5/4/3/2/1/"_s}});
        const auto final = [&rows](const QString& number, const QString& event,
                                   const std::vector<Lane>& lanes) {
            auto& heat = rows.heat({{hc::heatNumber, number},
                                    {hc::event, event},
                                    {hc::group, u"男子组"_s},
                                    {hc::round, u"决赛"_s}});
            for (int lane = 1; lane <= int(lanes.size()); ++lane) {
                const Lane& l = lanes[size_t(lane - 1)];
                heat.set(hc::name(lane), l.name)
                    .set(hc::unit(lane), u"一中"_s)
                    .set(hc::code(lane), l.code)
                    .set(hc::result(lane), l.result)
                    .set(hc::place(lane), l.place);
                rows.athlete({{a::id, l.code},
                              {a::name, l.name},
                              {a::sex, u"男"_s},
                              {a::unit, u"一中"_s},
                              {a::group, u"男子组"_s},
                              {a::event, event}});
            }
        };
        // The codes of lanes 2 and 3 were typed the wrong way round.
        final(u"001"_s, u"100米"_s,
              {{u"李明"_s, u"0101"_s, u"12.8"_s, u"3"_s},
               {u"王浩"_s, u"0102"_s, u"12.2"_s, u"1"_s},
               {u"王浩"_s, u"0103"_s, u"12.5"_s, u"2"_s}});
        final(u"002"_s, u"跳高"_s,
              {{u"张三"_s, u"0104"_s, u"1.88"_s, u"1"_s}, {u"赵六"_s, u"0105"_s, u"1.80"_s, u"2"_s}});
        // A heat of the 100米 before its final.
        auto& heat = rows.heat({{hc::heatNumber, u"003"_s},
                                {hc::event, u"100米"_s},
                                {hc::group, u"男子组"_s},
                                {hc::round, u"预赛"_s}});
        heat.set(hc::name(1), u"李明"_s).set(hc::unit(1), u"一中"_s).set(hc::code(1), u"0101"_s);
        heat.set(hc::result(1), u"12.9"_s).set(hc::place(1), u"1"_s);
        heat.set(hc::name(2), u"王浩"_s).set(hc::unit(2), u"一中"_s).set(hc::code(2), u"0102"_s);
        heat.set(hc::result(2), u"13.0"_s).set(hc::place(2), u"2"_s);
        rows.write();
    }

    // The program started, 运动员成绩表 opened from the menu and left open.
    frmBaoming& openResults() {
        EXPECT_TRUE(program::Main());
        m_chair = ui::loadedForm<FrmChair>();
        m_chair->mnuBaoming->trigger();
        frmBaoming& results = *ui::loadedForm<frmBaoming>();
        EXPECT_TRUE(results.isVisible());
        return results;
    }

    // Types the corrections into the heat's row of the results table, as a teacher does (Return after each),
    // without leaving the row.
    void correct(const QString& heat, const std::vector<Typed>& typed) {
        ado::Recordset& heats = m_chair->AdcM->recordset();
        ASSERT_TRUE(heats.find(hc::heatNumber, heat));
        const ado::Bookmark row = heats.bookmark();
        for (const Typed& t : typed)
            ASSERT_TRUE(m_chair->DGdm->writeCell(row, t.position, t.text));
        ASSERT_NE(heats.editMode(), ado::EditMode::None) << "the row still holds the corrections";
    }

    // Each entry's final result and place as stored: "ID|最后成绩|名次".
    QStringList scored() const {
        return SqliteFile(m_folder.mainDatabase())
            .rows(u"select ID, 最后成绩, ifnull(名次, '') from 运动员 order by ID"_s);
    }

    FrmChair* m_chair = nullptr;
};

// A high jump of 1.88 corrected to 1.89 was scored 1.88; two codes swapped back gave the gold to the wrong
// 王浩. Step 3 started from the open window scores what the table shows, and the table holds it as stored.
TEST_F(ResultsTableCorrections, StepThreeFromTheOpenResultsWindowScoresTheCorrectionTheTableShows) {
    const struct {
        const char* name;
        QString heat;
        std::vector<Typed> typed;
        QString storedQuery, stored; // the corrected columns as 比赛进程 holds them
        QStringList scored;
    } corrections[] = {
        {"two codes swapped back",
         u"001"_s,
         {{hp::code(2), u"0103"_s}, {hp::code(3), u"0102"_s}},
         u"select 编码2, 编码3 from 比赛进程 where 小组序号 = '001'"_s,
         u"0103|0102"_s,
         {u"0101|12.8|3"_s, u"0102|12.5|2"_s, u"0103|12.2|1"_s, u"0104|1.88|1"_s, u"0105|1.8|2"_s}},
        {"a mark corrected",
         u"002"_s,
         {{hp::result(1), u"1.89"_s}},
         u"select 成绩1 from 比赛进程 where 小组序号 = '002'"_s,
         u"1.89"_s,
         {u"0101|12.8|3"_s, u"0102|12.5|2"_s, u"0103|12.2|1"_s, u"0104|1.89|1"_s, u"0105|1.8|2"_s}},
    };
    frmBaoming& results = openResults();
    for (const auto& c : corrections) {
        SCOPED_TRACE(c.name);
        correct(c.heat, c.typed);
        m_dialogs.expectMessage(u"第三步操作结束！"_s);
        results.CmdWrite->click();
        m_dialogs.verify();
        EXPECT_EQ(scored(), c.scored);
        EXPECT_EQ(SqliteFile(m_folder.mainDatabase()).value(c.storedQuery), c.stored);
    }
}

// 校核所有决赛小组 counts the finals of each event and group in the table as stored: a heat just typed into a
// final is counted, and the event's two finals are named.
TEST_F(ResultsTableCorrections, CheckingTheFinalsCountsAFinalTypedIntoTheRowBeingEdited) {
    openResults();
    correct(u"003"_s, {{hp::round, u"决赛"_s}});
    const QString twice =
        u"100米 男子组 组的决赛小组记录在统计表内多于1组，请进行处理后才能正确填写运动员成绩表。"_s;
    m_dialogs.expectMessage(twice);
    m_dialogs.expectMessage(twice);
    m_dialogs.expectMessage(u"校核完成！"_s);
    m_chair->mnuKAll->trigger();
    m_dialogs.verify();
}

// 导入场地成绩 refuses a round the results table already holds: a 属性 typed into the row being edited, the
// cursor not moved, is that row's round, and the sheet of that round is refused as the table shows it.
TEST_F(ResultsTableCorrections, AVenueSheetOfTheRoundTypedIntoTheRowBeingEditedIsRefused) {
    EXPECT_TRUE(program::Main());
    m_chair = ui::loadedForm<FrmChair>();
    correct(u"003"_s, {{hp::round, u"复赛"_s}});
    excel::Workbook book;
    excel::Worksheet& sheet = book.ActiveSheet();
    sheet.setName(u"场地"_s);
    const QStringList venueRow{u"7"_s, u"100米"_s, u"男子组"_s, u"复赛"_s, u"李明"_s};
    for (int c = 1; c <= venueRow.size(); ++c)
        sheet.Cells(2, c).setValue(venueRow[c - 1]);
    const QString path = m_folder.file(u"venue.xlsx"_s);
    excel::writeXlsx(book, path);
    m_dialogs.expectMessage(contains(u"导入EXCEL成绩表则点“否”"_s)).answer(ui::msg::No);
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectPickItem();
    m_dialogs.expectMessage(contains(u"您选的是： 场地"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"统计表中已有 100米男子组复赛 的比赛结果，不能继续重复添加！"_s);
    m_chair->CmdaDD->click();
    m_dialogs.verify();
    EXPECT_EQ(
        SqliteFile(m_folder.mainDatabase()).rows(u"select 小组序号, 属性 from 比赛进程 order by 小组序号"_s),
        (QStringList{u"001|决赛"_s, u"002|决赛"_s, u"003|复赛"_s}))
        << "the typed round stored, no heat added";
}

// 合并 asks for a heat number the table does not hold: a number typed into the row being edited, the cursor
// not moved, is held, and the merge asks for another without writing anything.
TEST_F(ResultsTableCorrections, AMergedHeatTakesNoNumberTypedIntoTheRowBeingEdited) {
    EXPECT_TRUE(program::Main());
    m_chair = ui::loadedForm<FrmChair>();
    correct(u"003"_s, {{hp::heatNumber, u"009"_s}});
    ado::Recordset& heats = m_chair->AdcM->recordset();
    m_chair->DGdm->selBookmarks().clear();
    for (const QString& heat : {u"001"_s, u"002"_s}) {
        const int row = [&] {
            for (int r = 0; r < heats.recordCount(); ++r)
                if (heats.viewValue(r, hp::heatNumber).text() == heat) return r;
            return -1;
        }();
        ASSERT_GE(row, 0);
        m_chair->DGdm->selBookmarks().add(heats.viewBookmark(row));
    }
    m_dialogs.expectMessage(contains(u"两个小组合并吗？"_s)).answer(ui::msg::Yes);
    m_dialogs.expectInput(u"请输入合并新小组的小组号："_s).answer(u"009"_s);
    m_dialogs.expectMessage(u"表内已有该小组序号，请重新输入不重复的小组序号。"_s);
    m_chair->mnuMerge->trigger();
    m_dialogs.verify();
    EXPECT_EQ(SqliteFile(m_folder.mainDatabase()).rows(u"select 小组序号 from 比赛进程 order by 小组序号"_s),
              (QStringList{u"001"_s, u"002"_s, u"009"_s}))
        << "the typed number stored, no heat added";
}

// A correction the database refuses to store (a full disk, the program that may only view the meet) is told
// with its reason; the step scores nothing on the heats as they were stored, and the row keeps the
// correction, which the step scores once the database takes it.
TEST_F(ResultsTableCorrections, ACorrectionTheDatabaseRefusesIsToldAndTheStepDoesNotRun) {
    const QString viewOnly =
        u"比赛数据库正被另一个主席台程序使用，本次只能查看比赛，所做的修改都不能保存。"_s;
    const QString meet = m_folder.mainDatabase();
    // Each refusal meets the next correction of the two codes: swapped back, then swapped again.
    const struct {
        resultsdesktest::DatabaseRefusal refusal;
        QString lane2, lane3;
        QStringList scoredOnceTaken; // the two 王浩
    } refusals[] = {
        {{"a full disk",
          [this] {
              sql(u"create trigger refuse before update on 比赛进程 "_s
                  u"begin select raise(abort, 'database or disk is full'); end"_s);
          },
          [this] { sql(u"drop trigger refuse"_s); }, u"database or disk is full"_s},
         u"0103"_s,
         u"0102"_s,
         {u"0102|12.5|2"_s, u"0103|12.2|1"_s}},
        {{"the view-only program", [meet, viewOnly] { ado::Connection::setViewOnly(meet, viewOnly); },
          [meet] { ado::Connection::setViewOnly(meet, QString()); }, viewOnly},
         u"0102"_s,
         u"0103"_s,
         {u"0102|12.2|1"_s, u"0103|12.5|2"_s}},
    };
    frmBaoming& results = openResults();
    ado::Recordset& heats = m_chair->AdcM->recordset();
    for (const auto& [refusal, lane2, lane3, scoredOnceTaken] : refusals) {
        SCOPED_TRACE(refusal.name);
        correct(u"001"_s, {{hp::code(2), lane2}, {hp::code(3), lane3}});
        const QStringList before = scored();
        refusal.refuse();
        m_dialogs.expectMessage(contains(refusal.reason));
        results.CmdWrite->click();
        refusal.allow();
        m_dialogs.verify();
        ASSERT_FALSE(m_dialogs.messages().isEmpty());
        EXPECT_TRUE(m_dialogs.messages().last().startsWith(u"统计表中正在编辑的一行未能存入数据库"_s))
            << m_dialogs.messages().last().toStdString();
        EXPECT_EQ(scored(), before) << "nothing scored from the heats as they were stored";
        EXPECT_NE(heats.editMode(), ado::EditMode::None) << "the correction is still the row's";
        EXPECT_EQ(heats.value(hc::code(2)).text(), lane2);

        m_dialogs.expectMessage(u"第三步操作结束！"_s);
        results.CmdWrite->click();
        m_dialogs.verify();
        EXPECT_EQ(scored().mid(1, 2), scoredOnceTaken);
    }
}

} // namespace
