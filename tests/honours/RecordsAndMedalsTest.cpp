// The records and medals window: the new-record list, the medal tally and their sheets.

#include "HonoursFixture.h"
#include "honours/FrmPJL.h"
#include "honours/MedalTally.h"
#include "honours/NewRecords.h"
#include "honours/RecordBreakStatistics.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/FlexGrid.h"
#include "support/PythonReader.h"
#include "support/RecordingWorkbookHost.h"
#include "support/Screenshots.h"
#include "support/SetUpTables.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace honourstest {
namespace {

class RecordsWindow : public HonoursTest {
protected:
    FrmPJL& window() { return ui::form<FrmPJL>(); }

    void selectRows(int from, int to) {
        ui::FlexGrid& g = *window().MSGdPJL;
        g.setRow(from);
        g.setCol(0);
        g.setRowSel(to);
        g.setColSel(g.cols() - 1);
    }

    // 破记录统计 over the record rows from `from` to `to`.
    void breakStatistics(int from, int to) {
        selectRows(from, to);
        window().Command1->click();
    }

    // The grid's rows 1 to `rows`, each of its cells joined by "|", in the window and, as openpyxl reads
    // it, in the sheet 导出EXCEL表... writes: both must be `expected`.
    void expectGridAndSheet(const QStringList& expected) {
        const int rows = int(expected.size());
        for (int r = 1; r <= rows; ++r)
            EXPECT_EQ(gridRow(*window().MSGdPJL, r).join(u'|'), expected.at(r - 1))
                << "the window's grid, row " << r;
        testsupport::RecordingWorkbookHost host;
        window().Command2->click();
        ASSERT_EQ(host.count(), 1);
        const QString path = m_folder.file(u"records.xlsx"_s);
        excel::writeXlsx(host.last(), path);
        const QString script = uR"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["破记录统计表"]
for row in ws.iter_rows(min_row=2, max_row=%1, values_only=True):
    print("|".join("" if v is None else str(v) for v in row))
)"_s.arg(rows + 1);
        EXPECT_EQ(testsupport::runPython(script, path).split(u'\n', Qt::SkipEmptyParts), expected)
            << "the written sheet";
    }
};

// With two breakers the list named the first in table order, though the second set the better mark; two
// athletes who shared a new record showed as one.
TEST_F(RecordsWindow, TheNewRecordListShowsTheBestBreakingMarkAndEveryAthleteWhoSetIt) {
    addEvents();
    addRecords({{u"100米"_s, u"男甲"_s, u"11.5"_s},
                {u"跳远"_s, u"男甲"_s, u""_s},
                {u"100米"_s, u"女甲"_s, u"13.1"_s},
                {u"100米"_s, u"男'乙"_s, u"12"_s},
                {u"跳远"_s, u"女甲"_s, u"5.2"_s},
                {u"跳远"_s, u"男'乙"_s, u"5.90"_s}});
    addAthletes({
        {u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.4, u"破"_s},
        {u"李四"_s, u"三中"_s, u"男甲"_s, u"100米"_s, 11.3, u"破"_s},
        {u"王五"_s, u"一中"_s, u"男甲"_s, u"跳远"_s, 6.05, u"破纪录"_s},
        {u"赵六"_s, u"三中"_s, u"女甲"_s, u"100米"_s, 13.1, u"平"_s},
        {u"钱七"_s, u"二'中"_s, u"男'乙"_s, u"100米"_s, 11.9, u"破"_s},
        // Marked as breaking but without a result: no holder of another row's record shows here.
        {u"孙八"_s, u"三中"_s, u"女甲"_s, u"跳远"_s, vb::Variant::null(), u"破"_s},
        {u"周九"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.3, u"破"_s},
        {u"吴十"_s, u"二'中"_s, u"男甲"_s, u"跳远"_s, 6.12, u"破"_s},
        {u"郑一"_s, u"三中"_s, u"男'乙"_s, u"跳远"_s, 6.1, u"破5.90"_s},
        {u"冯二"_s, u"一中"_s, u"男'乙"_s, u"跳远"_s, 6.1, u"破5.90"_s},
    });
    FrmPJL& w = window();
    w.CmdJL->click();
    const ui::FlexGrid& g = *w.MSGdPJL;
    ASSERT_EQ(g.rows(), 7);
    ASSERT_EQ(g.cols(), 6);
    const struct {
        const char* what;
        QStringList row;
    } cases[] = {
        {"headings", {u"分组"_s, u"项目"_s, u"原记录"_s, u"新记录"_s, u"创立者"_s, u"单位"_s}},
        {"the smaller time of a race, shared",
         {u"男甲"_s, u"100米"_s, u"11.50"_s, u"11.30"_s, u"李四、周九"_s, u"三中、一中"_s}},
        {"the larger mark of a field event, after a lesser one",
         {u"男甲"_s, u"跳远"_s, u""_s, u"6.12"_s, u"吴十"_s, u"二'中"_s}},
        {"an equalled record", {u"女甲"_s, u"100米"_s, u"13.10"_s, u""_s, u""_s, u""_s}},
        {"an apostrophe in a code", {u"男'乙"_s, u"100米"_s, u"12.00"_s, u"11.90"_s, u"钱七"_s, u"二'中"_s}},
        {"a breaking mark without result", {u"女甲"_s, u"跳远"_s, u"5.20"_s, u""_s, u""_s, u""_s}},
        {"a mark two athletes share",
         {u"男'乙"_s, u"跳远"_s, u"5.90"_s, u"6.10"_s, u"郑一、冯二"_s, u"三中、一中"_s}},
    };
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(gridRow(g, r), cases[r].row) << cases[r].what;
}

TEST_F(RecordsWindow, TheNewRecordListRefusesWithoutListsRecordsOrEntriesAndKeepsTheGrid) {
    const struct {
        const char* what;
        bool lists, records, entries;
        QString message;
    } cases[] = {
        {"no groups", false, true, true, u"项目数和分组数不能为0！"_s},
        {"no records", true, false, true, u"历史记录不能为空！请确认当前历史记录！"_s},
        {"no entries", true, true, false, u"运动员成绩表不能为空！请确认当前成绩表！"_s},
    };
    for (const auto& c : cases) {
        sql(u"delete from 历史记录"_s);
        sql(u"delete from 运动员"_s);
        if (c.records) addRecords({{u"100米"_s, u"男甲"_s, u"11.5"_s}});
        if (c.entries) addAthletes({{u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.4, u"破"_s}});
        testsupport::storeGroups(m_folder.mainDatabase(), c.lists ? QStringList{u"男甲"_s} : QStringList{});
        FrmPJL& w = window();
        m_dialogs.expectMessage(c.message);
        w.CmdJL->click();
        m_dialogs.verify();
        EXPECT_EQ(w.MSGdPJL->rows(), 2) << c.what;
        EXPECT_EQ(w.MSGdPJL->cols(), 5) << c.what;
    }
}

TEST_F(RecordsWindow, TheRecordSheetCopiesTheGridAsItStandsIntoAFramedSheetOfItsName) {
    addRecords({{u"100米"_s, u"男甲"_s, u"11.5"_s}});
    addAthletes({{u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.4, u"破"_s}});
    FrmPJL& w = window();
    w.CmdJL->click();
    testsupport::RecordingWorkbookHost host;
    w.Command2->click();
    ASSERT_EQ(host.count(), 1);
    const QString dump = excel::dump(host.last());
    for (const QString& part :
         {u"sheet \"破记录统计表\" visible active selection A1:F2"_s, u"  D2 text \"11.40\""_s,
          u"  E2 text \"张三\""_s, u"sheet \"Sheet1\" hidden"_s})
        EXPECT_TRUE(dump.contains(part)) << part.toStdString() << "\n" << dump.toStdString();
}

// Two co-holders' units in one cell overflowed into the cell beside it, which holds a text, and printed as
// "(2)班、高一(4)班".
TEST_F(RecordsWindow, EveryCellOfTheRecordSheetPrintsWholeEvenForCoHoldersFromTwoClasses) {
    addEvents();
    addRecords({{u"100米"_s, u"男甲"_s, u"11.5"_s}, {u"跳远"_s, u"男甲"_s, u"5.20"_s}});
    addAthletes({{u"欧阳明轩"_s, u"高一(2)班"_s, u"男甲"_s, u"100米"_s, 11.3, u"破"_s},
                 {u"司马俊熙"_s, u"高一(4)班"_s, u"男甲"_s, u"100米"_s, 11.3, u"破"_s},
                 {u"王五"_s, u"一中"_s, u"男甲"_s, u"跳远"_s, 5.45, u"破"_s}});
    FrmPJL& w = window();
    w.CmdJL->click();
    ASSERT_EQ(w.MSGdPJL->textMatrix(1, 5), u"高一(2)班、高一(4)班"_s);
    testsupport::RecordingWorkbookHost host;
    w.Command2->click();
    ASSERT_EQ(host.count(), 1);
    // Only the columns of the long texts grow; the others keep the width they had.
    const excel::Worksheet* sheet = host.last().findSheet(u"破记录统计表"_s);
    ASSERT_NE(sheet, nullptr);
    for (const int column : {1, 2, 3, 4})
        EXPECT_EQ(sheet->columnWidth(column), sheet->baseWidth()) << column;
    for (const int column : {5, 6})
        EXPECT_GT(sheet->columnWidth(column), sheet->baseWidth()) << column;
    const QString path = m_folder.file(u"records.xlsx"_s);
    excel::writeXlsx(host.last(), path);
    EXPECT_EQ(testsupport::cellLooksOf(path, {u"破记录统计表!F2"_s}),
              u"破记录统计表!F2 高一(2)班、高一(4)班\n"_s);
    EXPECT_EQ(testsupport::textsPastTheirCells(path, u"破记录统计表"_s), QStringList());
}

TEST(MedalTexts, EventCellsLeaveOutZerosAndSumsShowEveryPart) {
    const struct {
        QString medal;
        honours::MedalCount counts;
    } marks[] = {{u"金牌"_s, {1, 0, 0}},
                 {u"银牌"_s, {0, 1, 0}},
                 {u"铜牌"_s, {0, 0, 1}},
                 {u""_s, {}},
                 {u"金银"_s, {1, 1, 0}}};
    for (const auto& m : marks) {
        const honours::MedalCount c = honours::medalsOf(m.medal);
        EXPECT_EQ(std::tie(c.gold, c.silver, c.bronze),
                  std::tie(m.counts.gold, m.counts.silver, m.counts.bronze))
            << m.medal.toStdString();
    }
    EXPECT_EQ(honours::medalCellText({2, 0, 1}), u"2金1铜"_s);
    EXPECT_EQ(honours::medalCellText({0, 1, 0}), u"1银"_s);
    EXPECT_EQ(honours::medalCellText({}), u""_s);
    EXPECT_EQ(honours::medalSumText({2, 0, 1}), u"2金0银1铜"_s);
    EXPECT_EQ(honours::medalSumText({}), u"0金0银0铜"_s);
}

class MedalTally : public RecordsWindow {
protected:
    void addMedals() {
        addAthletes({
            {u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.4, {}, u"金牌"_s},
            {u"张三"_s, u"一中"_s, u"男甲"_s, u"跳远"_s, 6.1, {}, u"银牌"_s},
            {u"李四"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.6, {}, u"铜牌"_s},
            {u"王五"_s, u"二'中"_s, u"女甲"_s, u"五项"_s, 3000, {}, u"金牌"_s},
            // Sub-entries, units and groups outside the lists, and Null medals count nowhere.
            {u"王五"_s, u"二'中"_s, u"女甲"_s, u"五项%100米"_s, 12, {}, u"金牌"_s},
            {u"周九"_s, u"四中"_s, u"男甲"_s, u"100米"_s, 11.5, {}, u"银牌"_s},
            {u"吴十"_s, u"三中"_s, u"男乙"_s, u"100米"_s, 11.5, {}, u"金牌"_s},
            {u"郑一"_s, u"三中"_s, u"男甲"_s, u"100米"_s, 12.5},
        });
    }
};

TEST_F(MedalTally, EveryUnitAndGroupHasItsRowWithEventCellsSubtotalAndTheUnitsTotalOnEachRow) {
    addMedals();
    FrmPJL& w = window();
    const int before = w.MSGdJP->cols() > 3 ? w.MSGdJP->colWidth(2) : 0;
    w.Cmdtj->click();
    const ui::FlexGrid& g = *w.MSGdJP;
    ASSERT_EQ(g.rows(), 7);
    ASSERT_EQ(g.cols(), 8);
    const QStringList expected[] = {
        {u"单位"_s, u"分组"_s, u"100米"_s, u"跳远"_s, u"五项"_s, u"小计"_s, u"总计"_s, u""_s},
        {u"一中"_s, u"男甲"_s, u"1金1铜"_s, u"1银"_s, u""_s, u"1金1银1铜"_s, u"1金1银1铜"_s, u""_s},
        {u"一中"_s, u"女甲"_s, u""_s, u""_s, u""_s, u"0金0银0铜"_s, u"1金1银1铜"_s, u""_s},
        {u"二'中"_s, u"男甲"_s, u""_s, u""_s, u""_s, u"0金0银0铜"_s, u"1金0银0铜"_s, u""_s},
        {u"二'中"_s, u"女甲"_s, u""_s, u""_s, u"1金"_s, u"1金0银0铜"_s, u"1金0银0铜"_s, u""_s},
        {u"三中"_s, u"男甲"_s, u""_s, u""_s, u""_s, u"0金0银0铜"_s, u"0金0银0铜"_s, u""_s},
        {u"三中"_s, u"女甲"_s, u""_s, u""_s, u""_s, u"0金0银0铜"_s, u"0金0银0铜"_s, u""_s},
    };
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(gridRow(g, r), expected[r]) << r;
    EXPECT_EQ(g.colWidth(2), 1152) << before;
    EXPECT_TRUE(g.mergeCol(0));
    EXPECT_TRUE(g.mergeCol(6));

    // With three groups the total stands on all three rows of a unit; each tally widens the events again.
    testsupport::storeGroups(m_folder.mainDatabase(), {u"男甲"_s, u"女甲"_s, u"男乙"_s});
    w.Cmdtj->click();
    ASSERT_EQ(g.rows(), 10);
    for (int r = 7; r <= 9; ++r)
        EXPECT_EQ(g.textMatrix(r, 6), u"1金0银0铜"_s) << r;
    EXPECT_EQ(g.textMatrix(9, 2), u"1金"_s);
    EXPECT_EQ(g.colWidth(2), 1382);
}

TEST_F(MedalTally, TheSheetMergesEachUnitsNameAndTotalAfterOneOkAndLeavesThemAllAfterCancel) {
    addMedals();
    FrmPJL& w = window();
    w.Cmdtj->click();
    // The event count now differs from the grid's: the sheet takes the totals column from the grid.
    testsupport::storeEvents(m_folder.mainDatabase(), {u"100米"_s});
    const QString mergeQuestion = u"选定区域包含多重数值。合并到一个单元格后只能保留最左上角的数据。"_s;
    for (const int answer : {ui::msg::OK, ui::msg::Cancel}) {
        testsupport::RecordingWorkbookHost host;
        m_dialogs.expectMessage(mergeQuestion).answer(answer);
        w.CmdExl->click();
        m_dialogs.verify();
        ASSERT_EQ(host.count(), 1);
        const QString path = m_folder.file(u"medals.xlsx"_s);
        excel::writeXlsx(host.last(), path);
        const QString script = uR"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["奖牌统计表"]
print(sorted(str(m) for m in ws.merged_cells.ranges))
print(ws["A2"].value, ws["G2"].value, ws["G3"].value, ws["F3"].value, ws.max_row, ws.max_column)
print([s.title for s in wb.worksheets if s.sheet_state == "visible"])
)"_s;
        const QStringList lines = testsupport::runPython(script, path).split(u'\n');
        ASSERT_GE(lines.size(), 3);
        if (answer == ui::msg::OK) {
            EXPECT_EQ(lines[0], u"['A2:A3', 'A4:A5', 'A6:A7', 'G2:G3', 'G4:G5', 'G6:G7']"_s);
            EXPECT_EQ(lines[1], u"一中 1金1银1铜 None 0金0银0铜 7 8"_s);
        } else {
            EXPECT_EQ(lines[0], u"[]"_s);
            EXPECT_EQ(lines[1], u"一中 1金1银1铜 1金1银1铜 0金0银0铜 7 8"_s);
        }
        EXPECT_EQ(lines[2], u"['奖牌统计表']"_s);
    }
}

class RecordBreakStatistics : public RecordsWindow {
protected:
    void SetUp() override {
        RecordsWindow::SetUp();
        addEvents();
        addRecords({{u"100米"_s, u"男甲"_s, u"11.5"_s},
                    {u"跳远"_s, u"女甲"_s, u"6.05"_s},
                    {u"跳远"_s, u"男甲"_s, u""_s}});
        addAthletes({
            {u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.2},
            {u"李四"_s, u"三中"_s, u"男甲"_s, u"100米"_s, 11.2},
            {u"王五"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.6},
            // Two athletes of one name each get their place; a group that only contains the row's, a
            // result of 0 and a missing result are not candidates.
            {u"王五"_s, u"二'中"_s, u"男甲"_s, u"100米"_s, 11.9},
            {u"赵六"_s, u"一中"_s, u"男甲二"_s, u"100米"_s, 10.0},
            {u"钱七"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 0},
            {u"孙八"_s, u"一中"_s, u"男甲"_s, u"100米"_s},
            {vb::Variant::null().text(), u"三中"_s, u"女甲"_s, u"跳远"_s, 6.05},
            {u"周九"_s, u"一中"_s, u"女甲"_s, u"跳远"_s, 5.5},
        });
        sql(u"update 运动员 set 姓名 = null where 单位 = '三中' and 项目码 = '跳远'"_s);
        window().CmdJL->click();
    }
};

TEST_F(RecordBreakStatistics, ASelectionThatIsNotWholeRowsChangesNothing) {
    FrmPJL& w = window();
    w.MSGdPJL->setRow(1);
    w.MSGdPJL->setCol(3);
    m_dialogs.expectMessage(u"请点击第一列按行选取，如果要选多行请同时使用“SHIFT”键。"_s);
    w.Command1->click();
    m_dialogs.verify();
    EXPECT_EQ(w.MSGdPJL->cols(), 6);
}

TEST_F(RecordBreakStatistics, PlacesOneToThreeStandBesideTheRecordWithTiesJoinedAndAVerdict) {
    FrmPJL& w = window();
    ui::FlexGrid& g = *w.MSGdPJL;
    breakStatistics(1, 1);
    ASSERT_EQ(g.cols(), 13);
    EXPECT_EQ(gridRow(g, 1),
              (QStringList{u"男甲"_s, u"100米"_s, u"11.50"_s, u"11.20"_s, u"李四+张三"_s, u"三中+一中"_s,
                           u""_s, u""_s, u""_s, u"11.60"_s, u"王五"_s, u"一中"_s, u"11.20"_s}))
        << "two share first: nobody is second, the next is third";
    // Rows outside the selection keep their texts.
    EXPECT_EQ(g.textMatrix(2, 3), u""_s);
    // Every column from 1 on: the width column 1 had before, and 45 twips per character of its longest text.
    EXPECT_EQ(g.colWidth(1), 960 + 45 * 4);
    EXPECT_EQ(g.colWidth(4), 960 + 45 * 5);
    EXPECT_EQ(g.colWidth(12), 960);

    // The jumps over two rows, largest first: an equal record is no new one, a Null name an empty holder,
    // and a row without a standing record says so.
    breakStatistics(3, 2);
    EXPECT_EQ(gridRow(g, 2), (QStringList{u"女甲"_s, u"跳远"_s, u"6.05"_s, u"6.05"_s, u""_s, u"三中"_s,
                                          u"5.50"_s, u"周九"_s, u"一中"_s, u""_s, u""_s, u""_s, u"无"_s}));
    EXPECT_EQ(gridRow(g, 3), (QStringList{u"男甲"_s, u"跳远"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                          u""_s, u""_s, u""_s, u""_s, u"无原记录"_s}));

    // The new-record list goes back to six fresh columns.
    w.CmdJL->click();
    EXPECT_EQ(g.cols(), 6);
    EXPECT_EQ(g.textMatrix(1, 4), u""_s);
}

// One direction, answered for the whole selection, ranked every row: smallest first put the girls' last
// jumper first, and 3.90 "broke" the long jump's 4.70, in the window and on its sheet.
TEST_F(RecordsWindow, EachRowIsRankedAndJudgedInItsOwnEventsDirectionInTheWindowAndItsSheet) {
    addEvents();
    addRecords({{u"100米"_s, u"女甲"_s, u"14.0"_s},
                {u"跳远"_s, u"女甲"_s, u"4.70"_s},
                {u"100米"_s, u"男甲"_s, u"11.5"_s},
                {u"跳远"_s, u"男甲"_s, u"5.00"_s}});
    addAthletes({
        {u"赵一"_s, u"一中"_s, u"女甲"_s, u"100米"_s, 14.2},
        {u"钱二"_s, u"三中"_s, u"女甲"_s, u"100米"_s, 13.8},
        {u"孙三"_s, u"一中"_s, u"女甲"_s, u"100米"_s, 15.0},
        {u"李四"_s, u"一中"_s, u"女甲"_s, u"跳远"_s, 4.85},
        {u"周五"_s, u"三中"_s, u"女甲"_s, u"跳远"_s, 4.60},
        {u"吴六"_s, u"一中"_s, u"女甲"_s, u"跳远"_s, 4.50},
        {u"郑七"_s, u"三中"_s, u"女甲"_s, u"跳远"_s, 3.90},
        {u"王八"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 12.0},
        {u"冯九"_s, u"三中"_s, u"男甲"_s, u"100米"_s, 11.6},
        {u"陈十"_s, u"一中"_s, u"男甲"_s, u"跳远"_s, 4.20},
        {u"褚一"_s, u"三中"_s, u"男甲"_s, u"跳远"_s, 4.80},
    });
    FrmPJL& w = window();
    w.CmdJL->click();
    // Every row at once, races and jumps together: no direction is asked, none is needed.
    breakStatistics(1, 4);
    m_dialogs.verify();
    const QStringList expected{
        u"女甲|100米|14.00|13.80|钱二|三中|14.20|赵一|一中|15.00|孙三|一中|13.80"_s,
        u"女甲|跳远|4.70|4.85|李四|一中|4.60|周五|三中|4.50|吴六|一中|4.85"_s,
        u"男甲|100米|11.50|11.60|冯九|三中|12.00|王八|一中||||无"_s,
        u"男甲|跳远|5.00|4.80|褚一|三中|4.20|陈十|一中||||无"_s,
    };
    expectGridAndSheet(expected);
}

// The judges' count-back at the venue is stored with the final's places, and the medals and certificates
// follow it: the statistics ranked 1.20, 1.15, 1.15 again and showed the two 1.15 as a shared second and no
// third, in the window and on its sheet.
TEST_F(RecordsWindow, TheStatisticsFollowTheFinalsStoredPlacesAndRankTheResultsOnlyWhereNoneIsStored) {
    testsupport::storeEvents(m_folder.mainDatabase(), {{u"跳高"_s, u"0"_s}, {u"100米"_s, u"8"_s}});
    addRecords({{u"跳高"_s, u"初一女子组"_s, u"1.25"_s},
                {u"跳高"_s, u"初一男子组"_s, u"1.30"_s},
                {u"100米"_s, u"初一女子组"_s, u"13.0"_s}});
    addAthletes({
        // A count-back: the stored places tell the equal heights apart; a jumper whose lane was left
        // without a place holds none, whatever her height.
        {u"李佳"_s, u"初一(1)班"_s, u"初一女子组"_s, u"跳高"_s, 1.20, {}, {}, {}, u"1"_s},
        {u"蒋雅琳"_s, u"初一(2)班"_s, u"初一女子组"_s, u"跳高"_s, 1.15, {}, {}, {}, u"2"_s},
        {u"郑雨桐"_s, u"初一(3)班"_s, u"初一女子组"_s, u"跳高"_s, 1.15, {}, {}, {}, u"3"_s},
        {u"孙悦"_s, u"初一(4)班"_s, u"初一女子组"_s, u"跳高"_s, 1.18, {}, {}, {}, u""_s},
        // A place the judges shared stands shared, written as a person typed it; the next stored place is
        // fourth, so nobody is third.
        {u"王一"_s, u"初一(1)班"_s, u"初一男子组"_s, u"跳高"_s, 1.35, {}, {}, {}, u"1"_s},
        {u"钱二"_s, u"初一(2)班"_s, u"初一男子组"_s, u"跳高"_s, 1.30, {}, {}, {}, u" 2"_s},
        {u"赵三"_s, u"初一(3)班"_s, u"初一男子组"_s, u"跳高"_s, 1.30, {}, {}, {}, u"02"_s},
        {u"周四"_s, u"初一(4)班"_s, u"初一男子组"_s, u"跳高"_s, 1.25, {}, {}, {}, u"4"_s},
        // No place stored: the results rank, equal times sharing.
        {u"吴五"_s, u"初一(1)班"_s, u"初一女子组"_s, u"100米"_s, 13.1},
        {u"冯六"_s, u"初一(2)班"_s, u"初一女子组"_s, u"100米"_s, 12.9},
        {u"陈七"_s, u"初一(3)班"_s, u"初一女子组"_s, u"100米"_s, 13.1},
    });
    FrmPJL& w = window();
    w.CmdJL->click();
    breakStatistics(1, 3);
    m_dialogs.verify();
    const QStringList expected{
        u"初一女子组|跳高|1.25|1.20|李佳|初一(1)班|1.15|蒋雅琳|初一(2)班|1.15|郑雨桐|初一(3)班|无"_s,
        u"初一男子组|跳高|1.30|1.35|王一|初一(1)班|1.30|赵三+钱二|初一(3)班+初一(2)班||||1.35"_s,
        u"初一女子组|100米|13.00|12.90|冯六|初一(2)班|13.10|陈七+吴五|初一(3)班+初一(1)班||||12.90"_s,
    };
    expectGridAndSheet(expected);
}

// An event whose order the lists cannot tell is named, and its rows get no places and no verdict, while
// the other rows go on in their own order.
TEST_F(RecordsWindow, TheStatisticsNameAnEventWhoseOrderCannotBeReadAndRankItsRowsNot) {
    testsupport::storeEvents(m_folder.mainDatabase(), {{u"100米"_s, u"8"_s}, {u"跳远"_s, u"八"_s}});
    addRecords({{u"跳远"_s, u"女甲"_s, u"4.70"_s},
                {u"100米"_s, u"女甲"_s, u"14.0"_s},
                {u"跳远"_s, u"男甲"_s, u"5.00"_s},
                {u"铅球"_s, u"男甲"_s, u"9.00"_s}});
    addAthletes({{u"李四"_s, u"一中"_s, u"女甲"_s, u"跳远"_s, 4.85},
                 {u"郑七"_s, u"三中"_s, u"女甲"_s, u"跳远"_s, 3.90},
                 {u"钱二"_s, u"三中"_s, u"女甲"_s, u"100米"_s, 13.8},
                 {u"陈十"_s, u"一中"_s, u"男甲"_s, u"跳远"_s, 5.20},
                 {u"褚一"_s, u"三中"_s, u"男甲"_s, u"铅球"_s, 9.50}});
    FrmPJL& w = window();
    w.CmdJL->click();
    selectRows(1, 4);
    m_dialogs.expectMessage(
        u"下列项目的行未作破记录统计：\n"
        u"项目 跳远 的小组容量“八”无法读取，不知该项目按成绩小者还是大者排名次，请在项目表中改正。\n"
        u"项目 铅球 不在项目表中，不知该项目按成绩小者还是大者排名次，请在项目表中改正。"_s);
    w.Command1->click();
    m_dialogs.verify();
    const ui::FlexGrid& g = *w.MSGdPJL;
    for (int r : {1, 3, 4})
        EXPECT_EQ(gridRow(g, r).mid(3), QStringList(10, QString())) << "row " << r;
    EXPECT_EQ(gridRow(g, 2).mid(3, 3), (QStringList{u"13.80"_s, u"钱二"_s, u"三中"_s}));
    EXPECT_EQ(g.textMatrix(2, 12), u"13.80"_s);
}

// Standing records of 800 m typed as minutes and seconds used to be compared as their minutes: 2:26 was 2,
// and no run of 145 seconds broke it. A 400米 record typed 64.00 showed as "64.00" and its new record as
// "62.85" in the window and its sheet, beside statistics written " 62.85".
TEST_F(RecordsWindow, RaceRecordsAreComparedByTheirSecondsAndShownWithMinutesInTheWindowAndItsSheet) {
    testsupport::storeEvents(m_folder.mainDatabase(), {{u"800米"_s, u"8"_s}, {u"400米"_s, u"8"_s}});
    addRecords({{u"800米"_s, u"男甲"_s, u"2:26"_s},
                {u"800米"_s, u"女甲"_s, u"2:25"_s},
                {u"400米"_s, u"男甲"_s, u"64.00"_s}});
    addAthletes({
        {u"张三"_s, u"一中"_s, u"男甲"_s, u"800米"_s, 151.2},
        {u"李四"_s, u"三中"_s, u"男甲"_s, u"800米"_s, 145.0, u"破2:26"_s},
        {u"王五"_s, u"一中"_s, u"男甲"_s, u"800米"_s, 149.5},
        {u"赵六"_s, u"一中"_s, u"女甲"_s, u"800米"_s, 145.0, u"平2:25"_s},
        {u"张三"_s, u"一中"_s, u"男甲"_s, u"400米"_s, 62.85, u"破64.00"_s},
        {u"李四"_s, u"三中"_s, u"男甲"_s, u"400米"_s, 63.4},
    });
    FrmPJL& w = window();
    ui::FlexGrid& g = *w.MSGdPJL;
    w.CmdJL->click();
    EXPECT_EQ(gridRow(g, 1),
              (QStringList{u"男甲"_s, u"800米"_s, u"2:26.00"_s, u"2:25.00"_s, u"李四"_s, u"三中"_s}));
    EXPECT_EQ(gridRow(g, 2), (QStringList{u"女甲"_s, u"800米"_s, u"2:25.00"_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(gridRow(g, 3),
              (QStringList{u"男甲"_s, u"400米"_s, u"1:04.00"_s, u"1:02.85"_s, u"张三"_s, u"一中"_s}));

    breakStatistics(1, 3);
    m_dialogs.verify();
    EXPECT_EQ(gridRow(g, 1).mid(3),
              (QStringList{u"2:25.00"_s, u"李四"_s, u"三中"_s, u"2:29.50"_s, u"王五"_s, u"一中"_s,
                           u"2:31.20"_s, u"张三"_s, u"一中"_s, u"2:25.00"_s}))
        << "145 s breaks 2:26, every time written as the new-record list writes it";
    EXPECT_EQ(gridRow(g, 2).back(), u"无"_s) << "145 s only equals 2:25";
    EXPECT_EQ(gridRow(g, 3).mid(3), (QStringList{u"1:02.85"_s, u"张三"_s, u"一中"_s, u"1:03.40"_s, u"李四"_s,
                                                 u"三中"_s, u""_s, u""_s, u""_s, u"1:02.85"_s}));

    testsupport::RecordingWorkbookHost host;
    w.Command2->click();
    const QString dump = excel::dump(host.last());
    for (const QString& cell : {u"C4 text \"1:04.00\""_s, u"D4 text \"1:02.85\""_s, u"G4 text \"1:03.40\""_s,
                                u"M4 text \"1:02.85\""_s, u"J2 text \"2:31.20\""_s})
        EXPECT_TRUE(dump.contains(cell)) << cell.toStdString() << "\n" << dump.toStdString();

    // A standing record that is no result is named, not read as 0.
    g.setTextMatrix(2, 2, u"2分25秒"_s);
    m_dialogs.expectMessage(testsupport::contains(u"历史记录 800米 女甲的成绩“2分25秒”不是有效的成绩"_s));
    selectRows(2, 2);
    w.Command1->click();
    m_dialogs.verify();
}

// A relay without a standing record showed its best result under "新记录" and its team under "创立者" and
// "单位", in the window and on 破记录统计表: a new record that does not exist, beside a verdict without a
// heading.
TEST_F(RecordsWindow, AfterTheStatisticsEachColumnIsHeadedByWhatItHoldsAndARowWithoutARecordSaysSo) {
    testsupport::storeEvents(m_folder.mainDatabase(), {{u"100米"_s, u"8"_s}, {u"4*100米"_s, u"8"_s}});
    addRecords({{u"100米"_s, u"男甲"_s, u"11.5"_s}, {u"4*100米"_s, u"女甲"_s, u""_s}});
    addAthletes({{u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.4, u"破"_s},
                 {u"初一(2)班"_s, u"初一(2)班"_s, u"女甲"_s, u"4*100米"_s, 58.1},
                 {u"初一(1)班"_s, u"初一(1)班"_s, u"女甲"_s, u"4*100米"_s, 57.5}});
    FrmPJL& w = window();
    w.CmdJL->click();
    breakStatistics(2, 2);
    testsupport::RecordingWorkbookHost host;
    w.Command2->click();
    ASSERT_EQ(host.count(), 1);
    const QString path = m_folder.file(u"records.xlsx"_s);
    excel::writeXlsx(host.last(), path);
    const QString script = uR"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["破记录统计表"]
for row in ws.iter_rows(min_row=1, max_row=3, values_only=True):
    print("|".join("" if v is None else str(v) for v in row))
)"_s;
    const QStringList expected{
        u"分组|项目|原记录|第一名成绩|第一名姓名|第一名单位|第二名成绩|第二名姓名|第二名单位|第三名成绩|"
        u"第三名姓名|"
        u"第三名单位|破记录"_s,
        // Not run over: the new record of the list would stand under the headings of a best result.
        u"男甲|100米|11.50||||||||||"_s,
        u"女甲|4*100米||57.50|初一(1)班|初一(1)班|58.10|初一(2)班|初一(2)班||||无原记录"_s};
    EXPECT_EQ(testsupport::runPython(script, path).split(u'\n', Qt::SkipEmptyParts), expected)
        << "the written sheet";
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(gridRow(*w.MSGdPJL, r).join(u'|'), expected.at(r)) << "the window's grid, row " << r;
}

TEST_F(RecordsWindow, ClosingHidesTheWindowWithBothGridsAndTheCloseBoxUnloadsIt) {
    addRecords({{u"100米"_s, u"男甲"_s, u"11.5"_s}});
    addAthletes({{u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.4, u"破"_s, u"金牌"_s}});
    FrmPJL& w = window();
    w.show();
    w.CmdJL->click();
    w.Cmdtj->click();
    w.move(10, 20);
    w.COMMAND3->click();
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(ui::isLoaded<FrmPJL>());
    w.show();
    EXPECT_EQ(w.MSGdPJL->textMatrix(1, 4), u"张三"_s);
    EXPECT_EQ(w.MSGdJP->textMatrix(1, 2), u"1金"_s);
    EXPECT_EQ(w.pos(), QPoint(10, 20));
    w.close();
    EXPECT_FALSE(ui::isLoaded<FrmPJL>());
}

} // namespace
} // namespace honourstest
