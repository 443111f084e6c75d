// The team totals: the compilation, the units' places, "清 空", the sheet "团体总分" and the web page.

#include "HonoursFixture.h"
#include "honours/FrmPJL.h"
#include "honours/FrmZF.h"
#include "meet/MeetDatabases.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/shell/Files.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "support/Chromium.h"
#include "support/GuiTestMain.h"
#include "support/PythonReader.h"
#include "support/RecordingWorkbookHost.h"
#include "support/Screenshots.h"
#include "support/SetUpTables.h"
#include "support/WindowLooks.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace honourstest {
namespace {

// Scripts the window as a user would: a test registers the dialogs it expects in m_dialogs, clicks
// a button, then compares the grid or the written sheet. The expectations must be in place before
// the click, as the dialogs come up while the click is being handled.
class TeamTotals : public HonoursTest {
protected:
    FrmZF& window() { return ui::form<FrmZF>(); }

    // The totals to expect: 一中 has 9 + 7.5 = 16.5 in the 100米 and -2 in the 跳远, so 14.5; 二'中 has
    // 0.25, its sub-entry's 8 left out; 三中 has 14.25. The entry with no total adds nothing, and
    // the stored 0 leaves its event cell empty, though the row's subtotal reads 0.
    void addTotals() {
        addAthletes({
            {u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, 9},
            {u"李四"_s, u"一中"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, 7.5},
            {u"王五"_s, u"一中"_s, u"男甲"_s, u"100米"_s},
            {u"王五"_s, u"一中"_s, u"男甲"_s, u"跳远"_s, {}, {}, {}, -2},
            {u"赵六"_s, u"一中"_s, u"女甲"_s, u"跳远"_s, {}, {}, {}, 0},
            {u"钱七"_s, u"二'中"_s, u"女甲"_s, u"五项"_s, {}, {}, {}, 0.25},
            // A sub-entry counts nowhere.
            {u"钱七"_s, u"二'中"_s, u"女甲"_s, u"五项%100米"_s, {}, {}, {}, 8},
            {u"吴十"_s, u"三中"_s, u"男甲"_s, u"跳远"_s, {}, {}, {}, 14.25},
        });
    }

    // The sheet "团体总分" that 导出EXCEL... writes without the rows that hold no points: rows 2 to
    // `lastRow`, each of its cells joined by "|". A unit written on several rows has its cells merged,
    // which is asked once and answered OK.
    QStringList exportedRows(int lastRow, bool merged = false) {
        // Declared before the click so that the workbook lands in it, and new for each call, so a
        // count of 1 means this export wrote one workbook.
        testsupport::RecordingWorkbookHost host;
        // Set here rather than left as found, because a ticked box keeps the rows without points
        // and shifts every row read below.
        window().Check1->setValue(0);
        m_dialogs.expectMessage(testsupport::contains(u"提示：接下来将总分表内容输出到EXCEL表"_s))
            .answer(ui::msg::Yes);
        if (merged) m_dialogs.expectMessage(testsupport::contains(u"合并"_s)).answer(ui::msg::OK);
        window().CmdPrint->click();
        const excel::Worksheet* sheet = host.count() == 1 ? host.last().findSheet(u"团体总分"_s) : nullptr;
        // An ASSERT macro needs a function returning void, so the failure is recorded by hand. The
        // empty list returned then fails the caller's comparison too.
        if (!sheet) {
            ADD_FAILURE() << "no sheet 团体总分 written";
            return {};
        }
        QStringList rows;
        // Row 1 holds the headings. Sheet rows and columns count from 1, the grid's from 0, so the
        // last sheet column equals cols(). A row past the end of the data comes out as bare bars,
        // seven for eight columns, which lets a caller show where the sheet stops.
        for (int r = 2; r <= lastRow; ++r) {
            QStringList cells;
            for (int c = 1; c <= window().MSgdZF->cols(); ++c)
                cells << sheet->valueAt(r, c).text();
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Includes the heading row, so an index here is the grid's own row number: rows[1] is the
    // first group of the first unit.
    std::vector<QStringList> compiled() {
        std::vector<QStringList> rows;
        for (int r = 0; r < window().MSgdZF->rows(); ++r)
            rows.push_back(gridRow(*window().MSgdZF, r));
        return rows;
    }
};

TEST_F(TeamTotals, TheCompilationSumsCommittedTotalsPerUnitGroupAndEventWithSubtotalsAndUnitTotals) {
    addTotals();
    // A change still pending in a batch is not seen.
    ado::Recordset pending;
    pending.open(u"select * from 运动员"_s, ado::Connection(meetdb::MainConnection),
                 ado::LockType::BatchOptimistic);
    // The batch lock keeps this change inside the recordset until the batch is sent, which never
    // happens here. The recordset stays open during the compilations, so if they saw pending
    // changes one entry would count 100 and the sums below would fail.
    pending.setValue(db::athletes::col::total, 100);

    FrmZF& w = window();
    w.CmdZF->click();
    // One heading row and three units times two groups make seven rows. An event cell without
    // points is empty, while a subtotal shows its 0. The unit's total stands on both of its rows,
    // and the last column waits for the ranking.
    const std::vector<QStringList> expected{
        {u"单位"_s, u"分组"_s, u"100米"_s, u"跳远"_s, u"五项"_s, u"小计"_s, u"总计"_s, u"名次"_s},
        {u"一中"_s, u"男甲"_s, u"16.5"_s, u"-2"_s, u""_s, u"14.5"_s, u"14.5"_s, u""_s},
        {u"一中"_s, u"女甲"_s, u""_s, u""_s, u""_s, u"0"_s, u"14.5"_s, u""_s},
        {u"二'中"_s, u"男甲"_s, u""_s, u""_s, u""_s, u"0"_s, u"0.25"_s, u""_s},
        {u"二'中"_s, u"女甲"_s, u""_s, u""_s, u"0.25"_s, u"0.25"_s, u"0.25"_s, u""_s},
        {u"三中"_s, u"男甲"_s, u""_s, u"14.25"_s, u""_s, u"14.25"_s, u"14.25"_s, u""_s},
        {u"三中"_s, u"女甲"_s, u""_s, u""_s, u""_s, u"0"_s, u"14.25"_s, u""_s},
    };
    EXPECT_EQ(compiled(), expected);
    EXPECT_EQ(w.MSgdZF->colWidth(2), 1152);
    // Columns 0 and 6 repeat the same text on each row of a unit, so merging them shows the unit's
    // name and total once.
    EXPECT_TRUE(w.MSgdZF->mergeCol(0));
    EXPECT_TRUE(w.MSgdZF->mergeCol(6));

    // Places by total, ties sharing one and the next unit third; the sheet carries them; a second
    // compilation empties them and widens the events again.
    sql(u"update 运动员 set 总分 = 14.5 where 姓名 = '吴十'"_s);
    w.CmdZF->click();
    // With 14.5 for 吴十, 三中 draws level with 一中. The entries here carry no stored places, so
    // counting places cannot separate the two and they share a rank.
    m_dialogs.expectMessage(
        testsupport::contains(u"一中、三中总分同为 14.5 分，一中与三中各名次的个数都相同，名次并列"_s));
    w.CmdZfXu->click();
    QStringList places;
    for (int r = 1; r <= 6; ++r)
        places << w.MSgdZF->textMatrix(r, 7);
    // Ranking fills in the place on every row of a unit and leaves the rows in list order, so the
    // two units sharing first stand at rows 1, 2, 5 and 6. 二'中 between them is third, as two units
    // are ahead of it.
    EXPECT_EQ(places, (QStringList{u"1"_s, u"1"_s, u"3"_s, u"3"_s, u"1"_s, u"1"_s}));
    // Each compilation widens the event columns from the width they have: 1152 and a fifth more is
    // 1382.4, held as 1382. The ranking in between does not touch the width.
    EXPECT_EQ(w.MSgdZF->colWidth(2), 1382);
    // Each unit has points in one group only, so one row of each is left and no merge question
    // comes up. Sheet rows 2 to 4 are therefore the whole table.
    EXPECT_EQ(exportedRows(4),
              (QStringList{u"一中|男甲|16.5|-2||14.5|14.5|1"_s, u"二'中|女甲|||0.25|0.25|0.25|3"_s,
                           u"三中|男甲||14.5||14.5|14.5|1"_s}))
        << "the written workbook";
    w.CmdZF->click();
    EXPECT_EQ(w.MSgdZF->textMatrix(1, 7), u""_s);
}

// A class renamed in the units table alone left its entries under its old name: 汇编总分 gave the class 0
// and its points stood in no row, and nothing was said. The entries with points whose unit is not in the
// unit table are named, unit by unit, and the rest are totalled as ever.
TEST_F(TeamTotals, PointsOfEntriesWhoseUnitIsNotInTheUnitTableAreNamedAndTheRestStillTotalled) {
    addAthletes({
        {u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, 9},
        {u"蒋雅琳"_s, u"初二(4)班"_s, u"女甲"_s, u"跳远"_s, {}, {}, {}, 7},
        // Three shares of 22/3 make 22; an entry without points, or with none stored, is not counted.
        {u"郑雨桐"_s, u"初二(4)班"_s, u"女甲"_s, u"100米"_s, {}, {}, {}, 22.0 / 3},
        {u"李佳"_s, u"初二(4)班"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, 22.0 / 3},
        {u"王一"_s, u"初二(4)班"_s, u"男甲"_s, u"跳远"_s, {}, {}, {}, 22.0 / 3},
        {u"钱二"_s, u"初二(4)班"_s, u"男甲"_s, u"五项"_s, {}, {}, {}, 0},
        {u"赵三"_s, u"初二(4)班"_s, u"男甲"_s, u"五项"_s},
        // A unit written with a blank after it, or left empty, is no unit of the table either.
        {u"孙四"_s, u"一中 "_s, u"男甲"_s, u"跳远"_s, {}, {}, {}, 3},
        {u"周五"_s, u""_s, u"女甲"_s, u"100米"_s, {}, {}, {}, 2.5},
        // A unit of the table is never named, whatever its group or event.
        {u"吴六"_s, u"三中"_s, u"男乙"_s, u"100米"_s, {}, {}, {}, 6},
    });
    FrmZF& w = window();
    // For 初二(4)班 the sum is 7 + 3 × 22/3 = 29 over four entries; the entry with 0 and the one with
    // no total are in neither figure. Unit names are compared exactly, so 一中 with a trailing blank
    // is listed apart from 一中.
    m_dialogs.expectMessage(u"下列单位不在单位表中，其报名的得分未计入团体总分：\n"
                            u"“初二(4)班”：4 条报名，29 分\n"
                            u"“一中 ”：1 条报名，3 分\n"
                            u"“”：1 条报名，2.5 分\n"
                            u"请在单位表中改正单位名称，或改正这些报名的单位，再汇编总分。"_s);
    w.CmdZF->click();
    m_dialogs.verify();
    const std::vector<QStringList> rows = compiled();
    ASSERT_EQ(rows.size(), 7u);
    // Only the 9 points under the exact name count; the 3 points of the name with the trailing
    // blank stay out.
    EXPECT_EQ(rows[1], (QStringList{u"一中"_s, u"男甲"_s, u"9"_s, u""_s, u""_s, u"9"_s, u"9"_s, u""_s}));
    // Row 5 is 三中. Its 6 points belong to 男乙, a group without a row in this grid, so they are not
    // totalled; they are not named either, because the unit itself is in the table.
    EXPECT_EQ(rows[5][6], u"0"_s);

    // Nothing outside the table: nothing to say.
    sql(u"update 运动员 set 单位 = '二''中' where 单位 <> '一中' or 单位 is null"_s);
    w.CmdZF->click();
    m_dialogs.verify();
    // Row 3 is the first row of 二'中, which now holds all entries but 一中's: 7 + 22 + 3 + 2.5 =
    // 34.5. The 6 points of 吴六 moved there as well but still belong to 男乙, so they do not count.
    EXPECT_EQ(gridRow(*w.MSgdZF, 3)[6], u"34.5"_s);
}

// Shares of shared places kept to the last third; units of equal totals ordered by their first places,
// then their second places; a shared rank only when every place is equal; the workbook as the grid.
TEST_F(TeamTotals, SharesAddUpExactlyAndEqualTotalsGoByFirstPlacesThenSecondPlaces) {
    // The order given here is the order of the grid's rows, and the ranking must not change it.
    testsupport::storeUnits(m_folder.mainDatabase(), {u"一中"_s, u"二中"_s, u"三中"_s, u"四中"_s, u"五中"_s});
    const double third = 22.0 / 3; // three sharing first under 9/7/6
    // The last three values are the entry's total, its place and the points that place earned; 壬
    // has 7 in total, 5 of them for fourth place. Three units reach 22 by different routes: 三中
    // with 3 × 22/3, 一中 with 9 + 6.5 + 6.5, 二中 with 9 + 6 + 7. 四中 and 五中 each have 5.5 from one
    // third place.
    addAthletes({
        {u"甲"_s, u"三中"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, third, u"1"_s, third},
        {u"乙"_s, u"三中"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, third, u"1"_s, third},
        {u"丙"_s, u"三中"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, third, u"1"_s, third},
        {u"丁"_s, u"一中"_s, u"男甲"_s, u"跳远"_s, {}, {}, {}, 9, u"1"_s, 9},
        {u"戊"_s, u"一中"_s, u"女甲"_s, u"100米"_s, {}, {}, {}, 6.5, u"2"_s, 6.5},
        {u"己"_s, u"一中"_s, u"女甲"_s, u"跳远"_s, {}, {}, {}, 6.5, u"2"_s, 6.5},
        {u"庚"_s, u"二中"_s, u"男甲"_s, u"五项"_s, {}, {}, {}, 9, u"1"_s, 9},
        {u"辛"_s, u"二中"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, 6, u"3"_s, 6},
        // A record bonus on top of fourth place's points.
        {u"壬"_s, u"二中"_s, u"男甲"_s, u"跳远"_s, {}, {}, {}, 7, u"4"_s, 5},
        // A sub-entry's place, and a ninth place that took no points, count for nothing.
        {u"庚"_s, u"二中"_s, u"男甲"_s, u"五项%100米"_s, {}, {}, {}, vb::Variant::null(), u"2"_s, 7},
        {u"癸"_s, u"二中"_s, u"女甲"_s, u"跳远"_s, {}, {}, {}, 0, u"9"_s, 0},
        {u"子"_s, u"四中"_s, u"女甲"_s, u"100米"_s, {}, {}, {}, 5.5, u"3"_s, 5.5},
        {u"丑"_s, u"五中"_s, u"女甲"_s, u"跳远"_s, {}, {}, {}, 5.5, u"3"_s, 5.5},
    });
    FrmZF& w = window();
    w.CmdZF->click();
    // 三中 leads with three first places against one each for 一中 and 二中. Those two are then compared
    // on second places, two against none: the sub-entry's second place of 二中 is not counted, or
    // the message would give it 1.
    m_dialogs.expectMessage(
        u"名次已排出。总分相同的单位以获第一名多者列前，第一名相同时比第二名，依此类推：\n"_s
        u"三中、一中、二中总分同为 22 分，三中第一名 3 个，一中 1 个，三中列前；一中第二名 2 个，二中 0 个，一中列前\n"_s
        u"四中、五中总分同为 5.5 分，四中与五中各名次的个数都相同，名次并列"_s);
    w.CmdZfXu->click();
    const std::vector<QStringList> expected{
        {u"单位"_s, u"分组"_s, u"100米"_s, u"跳远"_s, u"五项"_s, u"小计"_s, u"总计"_s, u"名次"_s},
        {u"一中"_s, u"男甲"_s, u""_s, u"9"_s, u""_s, u"9"_s, u"22"_s, u"2"_s},
        {u"一中"_s, u"女甲"_s, u"6.5"_s, u"6.5"_s, u""_s, u"13"_s, u"22"_s, u"2"_s},
        {u"二中"_s, u"男甲"_s, u"6"_s, u"7"_s, u"9"_s, u"22"_s, u"22"_s, u"3"_s},
        {u"二中"_s, u"女甲"_s, u""_s, u""_s, u""_s, u"0"_s, u"22"_s, u"3"_s},
        {u"三中"_s, u"男甲"_s, u"22"_s, u""_s, u""_s, u"22"_s, u"22"_s, u"1"_s},
        {u"三中"_s, u"女甲"_s, u""_s, u""_s, u""_s, u"0"_s, u"22"_s, u"1"_s},
        {u"四中"_s, u"男甲"_s, u""_s, u""_s, u""_s, u"0"_s, u"5.5"_s, u"4"_s},
        {u"四中"_s, u"女甲"_s, u"5.5"_s, u""_s, u""_s, u"5.5"_s, u"5.5"_s, u"4"_s},
        {u"五中"_s, u"男甲"_s, u""_s, u""_s, u""_s, u"0"_s, u"5.5"_s, u"4"_s},
        {u"五中"_s, u"女甲"_s, u""_s, u"5.5"_s, u""_s, u"5.5"_s, u"5.5"_s, u"4"_s},
    };
    // The three thirds must read 22 and compare equal to the whole-number totals of the other two
    // units; a trace of rounding would break the three-way tie and change the places 2, 3 and 1.
    EXPECT_EQ(compiled(), expected);

    // 一中 keeps both its rows, so its name, total and place are merged and the second row reads
    // empty in those three columns. 二中 loses its 女甲 row, which has no points. Six rows are left,
    // at 2 to 7, and row 8 of bare bars shows that nothing follows them.
    EXPECT_EQ(exportedRows(8, true),
              (QStringList{u"一中|男甲||9||9|22|2"_s, u"|女甲|6.5|6.5||13||"_s, u"二中|男甲|6|7|9|22|22|3"_s,
                           u"三中|男甲|22|||22|22|1"_s, u"四中|女甲|5.5|||5.5|5.5|4"_s,
                           u"五中|女甲||5.5||5.5|5.5|4"_s, u"|||||||"_s}))
        << "rows without points left out, a unit's rows merged";
}

TEST_F(TeamTotals, ClearingAsksKeepsTheSizeAndLeavesNothingToExportOrRank) {
    addTotals();
    FrmZF& w = window();
    w.CmdZF->click();
    // Answering No must leave the grid as it was; the same button is then pressed again and
    // answered Yes.
    m_dialogs.expectMessage(u"真的要清除汇总表内容吗!"_s).buttons(ui::MsgButtons::YesNo).answer(ui::msg::No);
    w.CmdClear->click();
    EXPECT_EQ(w.MSgdZF->textMatrix(1, 0), u"一中"_s);
    m_dialogs.expectMessage(u"真的要清除汇总表内容吗!"_s).answer(ui::msg::Yes);
    w.CmdClear->click();
    EXPECT_EQ(w.MSgdZF->rows(), 7);
    // Clearing empties all eight cells of the row but keeps the row count at 7, so a full-sized
    // grid is no sign that there is something to export.
    EXPECT_EQ(gridRow(*w.MSgdZF, 1), QStringList(8, QString()));
    testsupport::RecordingWorkbookHost host;
    // Ranking, workbook and page each refuse with the same message. No input is scripted for the
    // page, so its refusal has to come before it asks for a title.
    for (QPushButton* b : {w.CmdZfXu, w.CmdPrint, w.CmdWeb}) {
        m_dialogs.expectMessage(u"请先汇编总分！"_s);
        b->click();
    }
    m_dialogs.verify();
    EXPECT_EQ(host.count(), 0);
}

TEST_F(TeamTotals, AClickInTheGridShowsItsColumnAndThenItsRow) {
    FrmZF& w = window();
    w.MSgdZF->setRow(1);
    w.MSgdZF->setCol(1);
    m_dialogs.expectMessage(u"1"_s);
    m_dialogs.expectMessage(u"1"_s);
    // The signal is emitted directly, without a mouse event, so the cell reported is the one
    // chosen with setRow and setCol above.
    Q_EMIT w.MSgdZF->click();
    m_dialogs.verify();
}

TEST_F(TeamTotals, TheSheetLeavesOutRowsWithoutPointsUnlessAskedAndMergesEachUnitsColumns) {
    addTotals();
    FrmZF& w = window();
    w.CmdZF->click();
    const QString prompt = u"提示：接下来将总分表内容输出到EXCEL表"_s;
    // An empty cell prints as nothing and any other as Python's repr, which tells a number, 16.5,
    // from a text, '一中'. The name holding an apostrophe is therefore printed in double quotes.
    const QString script = uR"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["团体总分"]
for row in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=8, values_only=True):
    print("|".join("" if v is None else repr(v) for v in row))
print(sorted(str(m) for m in ws.merged_cells.ranges))
# The frame's foot under 分组, which no merge covers, and its right side.
print(ws.max_row, ws.cell(ws.max_row, 2).border.bottom.style, ws.cell(ws.max_row, 8).border.right.style)
print([s.title for s in wb.worksheets if s.sheet_state == "visible"])
)"_s;
    // The sheet heads the totals column 总分 where the grid says 总计. With the empty rows left out
    // each unit has a single row and nothing is merged; with all rows kept each unit has two, and
    // its name, total and place are merged in columns A, G and H. The last line gives the foot of
    // the frame: row 4 is the heading and three rows, row 7 the heading and six.
    const struct {
        const char* what;
        bool keepEmpty;
        QStringList lines;
    } cases[] = {
        {"rows without points left out",
         false,
         {u"'单位'|'分组'|'100米'|'跳远'|'五项'|'小计'|'总分'|'名次'"_s,
          u"'一中'|'男甲'|16.5|-2||14.5|14.5|"_s, u"\"二'中\"|'女甲'|||0.25|0.25|0.25|"_s,
          u"'三中'|'男甲'||14.25||14.25|14.25|"_s, u"[]"_s, u"4 medium medium"_s}},
        {"every row kept",
         true,
         {u"'单位'|'分组'|'100米'|'跳远'|'五项'|'小计'|'总分'|'名次'"_s,
          u"'一中'|'男甲'|16.5|-2||14.5|14.5|"_s, u"|'女甲'||||0||"_s, u"\"二'中\"|'男甲'||||0|0.25|"_s,
          u"|'女甲'|||0.25|0.25||"_s, u"'三中'|'男甲'||14.25||14.25|14.25|"_s, u"|'女甲'||||0||"_s,
          u"['A2:A3', 'A4:A5', 'A6:A7', 'G2:G3', 'G4:G5', 'G6:G7', 'H2:H3', 'H4:H5', 'H6:H7']"_s,
          u"7 medium medium"_s}},
    };
    for (const auto& c : cases) {
        w.Check1->setValue(c.keepEmpty ? 1 : 0);
        testsupport::RecordingWorkbookHost host;
        m_dialogs.expectMessage(testsupport::contains(prompt))
            .buttons(ui::MsgButtons::YesNo)
            .answer(ui::msg::Yes);
        // The merge question follows the first prompt only when a unit takes up more than one row,
        // so it is scripted for that case alone.
        if (c.keepEmpty) m_dialogs.expectMessage(testsupport::contains(u"合并"_s)).answer(ui::msg::OK);
        w.CmdPrint->click();
        m_dialogs.verify();
        ASSERT_EQ(host.count(), 1);
        const QString path = m_folder.file(u"totals.xlsx"_s);
        excel::writeXlsx(host.last(), path);
        QStringList lines = testsupport::runPython(script, path).split(u'\n', Qt::SkipEmptyParts);
        // The extra line is the list of visible sheets, the same in both cases and checked
        // separately. A mismatch stops the test here, before the last line is read and removed.
        ASSERT_EQ(lines.size(), c.lines.size() + 1) << c.what << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.last(), u"['团体总分', 'Sheet1', 'Sheet2', 'Sheet3']"_s) << c.what;
        lines.removeLast();
        EXPECT_EQ(lines, c.lines) << c.what;
    }
    testsupport::RecordingWorkbookHost host;
    // Answering No ends the export before any workbook is made, which the new host shows by
    // staying at 0.
    m_dialogs.expectMessage(testsupport::contains(prompt)).answer(ui::msg::No);
    w.CmdPrint->click();
    EXPECT_EQ(host.count(), 0);
}

// A class named 初一(4)班科技创新实验班 read "初一(4)班科技创新实" in the team totals window, and ran into
// the cells beside it on the team totals and medal sheets.
TEST_F(TeamTotals, ALongClassNameStandsWholeInTheTotalsAndMedalWindowsAndTheirSheets) {
    const QString longName = u"初一(4)班科技创新实验班"_s;
    testsupport::storeUnits(m_folder.mainDatabase(), {longName, u"初一(1)班"_s});
    // One set of entries feeds both windows: the medals go to the tally, and the points, 9 and 7,
    // to the team totals. Each unit has points in one group only.
    addAthletes({{u"张三"_s, longName, u"男甲"_s, u"100米"_s, 12.1, {}, u"金牌"_s, 9},
                 {u"李四"_s, u"初一(1)班"_s, u"女甲"_s, u"跳远"_s, 4.2, {}, u"银牌"_s, 7}});
    FrmZF& w = window();
    w.show();
    w.CmdZF->click();
    ASSERT_EQ(w.MSgdZF->textMatrix(1, 0), longName);
    EXPECT_TRUE(readsWholeInHeadingColumn(*w.MSgdZF, longName)) << "the team totals window";
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmZF"_s, u"frmzf-long-class-name.png"_s),
              QStringList());

    FrmPJL& medals = ui::form<FrmPJL>();
    medals.Cmdtj->click();
    ASSERT_EQ(medals.MSGdJP->textMatrix(1, 0), longName);
    EXPECT_TRUE(readsWholeInHeadingColumn(*medals.MSGdJP, longName)) << "the medal tally";

    // Each entry scripts its own dialogs and presses its own button, so the loop can treat both
    // sheets alike. The totals sheet keeps one row for each unit and asks only its prompt; the
    // medal sheet writes a row for every group and so asks about merging.
    const struct {
        const char* what;
        std::function<void()> write;
        QString sheet;
    } sheets[] = {
        {"the team totals sheet",
         [&] {
             m_dialogs.expectMessage(testsupport::contains(u"提示：接下来将总分表内容输出到EXCEL表"_s))
                 .answer(ui::msg::Yes);
             w.CmdPrint->click();
         },
         u"团体总分"_s},
        {"the medal sheet",
         [&] {
             m_dialogs.expectMessage(testsupport::contains(u"合并"_s)).answer(ui::msg::OK);
             medals.CmdExl->click();
         },
         u"奖牌统计表"_s},
    };
    for (const auto& s : sheets) {
        testsupport::RecordingWorkbookHost host;
        s.write();
        m_dialogs.verify();
        ASSERT_EQ(host.count(), 1) << s.what;
        const QString path = m_folder.file(u"long-name.xlsx"_s);
        excel::writeXlsx(host.last(), path);
        // A2 is the first cell under the unit heading and holds the long name. It must read whole
        // there, and the check after it covers the other texts of the sheet.
        EXPECT_EQ(testsupport::cellLooksOf(path, {s.sheet + u"!A2"_s}),
                  s.sheet + u"!A2 "_s + longName + u"\n"_s)
            << s.what;
        EXPECT_EQ(testsupport::textsPastTheirCells(path, s.sheet), QStringList()) << s.what;
    }
}

// A small meet for the web page: all the points, 9 + 7.5 + 3 = 19.5, belong to 一中, while 二中 has
// none and still gets its rows on the page.
class TeamTotalsPage : public HonoursTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: the lists and entries below are stored in the
        // database of its folder.
        HonoursTest::SetUp();
        testsupport::storeUnits(m_folder.mainDatabase(), {u"一中"_s, u"二中"_s});
        testsupport::storeEvents(m_folder.mainDatabase(), {u"100米"_s, u"跳远"_s});
        addAthletes({{u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, 9},
                     {u"李四"_s, u"一中"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, 7.5},
                     {u"赵六"_s, u"一中"_s, u"女甲"_s, u"跳远"_s, {}, {}, {}, 3}});
    }

    // The page is written from the grid and refused while that is empty, so every test here has to
    // compile before it presses CmdWeb.
    FrmZF& compiledWindow() {
        FrmZF& w = ui::form<FrmZF>();
        w.CmdZF->click();
        return w;
    }

    // The page of a meet whose every athlete is of the unit 一<&>中, written with `title` as `name`.htm;
    // its path.
    QString pageOfAMarkupUnit(const QString& title, const QString& name) {
        // The unit table and the entries are renamed together, before the compilation. If only one
        // changed, the compilation would report the entries as belonging to an unknown unit, a
        // message that is not scripted here.
        testsupport::storeUnits(m_folder.mainDatabase(), {u"一<&>中"_s, u"二中"_s});
        sql(u"update 运动员 set 单位 = '一<&>中'"_s);
        FrmZF& w = compiledWindow();
        // Inputs are answered in the order they are asked, title first and then file name. The
        // name is given without its extension, which the export adds.
        m_dialogs.expectInput().answer(title);
        m_dialogs.expectInput().answer(name);
        m_dialogs.expectMessage(testsupport::contains(u"已导出网络发布文件"_s));
        w.CmdWeb->click();
        return outputFile(name + u".htm"_s);
    }

    // Where the page goes: the output folder with the workbooks and printouts, not the program folder.
    static QString outputFile(const QString& name) { return QDir(shell::outputFolder()).filePath(name); }

    // Returns raw bytes rather than text, because the GBK encoding and the line ends are part of
    // what the tests compare.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(TeamTotalsPage, ThePageIsWrittenLineByLineInGbkExactlyAsExpected) {
    FrmZF& w = compiledWindow();
    // The lists changed since the compilation: the page follows the grid.
    testsupport::storeEvents(m_folder.mainDatabase(), {u"跳高"_s});
    m_dialogs.expectInput(u"输入网页标题或运动会名称："_s).answer(u"  2026年秋季运动会 "_s);
    // The blanks around the typed name are dropped: the file and the message both say 总分.htm.
    m_dialogs.expectInput(u"输入网页文件名称："_s).answer(u" 总分 "_s);
    const QString path = outputFile(u"总分.htm"_s);
    m_dialogs.expectMessage(u"已导出网络发布文件，保存在以下目录中： "_s + path +
                            u" 可打开浏览或上传到互联网！"_s);
    w.CmdWeb->click();
    m_dialogs.verify();
    // Headed on the page itself by the typed title, and written into the output folder only.
    EXPECT_EQ(read(path),
              read(QStringLiteral(KESTRUNE_TEST_SOURCE_DIR "/tests/honours/fixtures/team-totals.htm")));
    EXPECT_FALSE(QFile::exists(shell::programFile(u"总分.htm"_s)));
}

TEST_F(TeamTotalsPage, ABlankTitleGivesThePageNoHeadingAndKeepsItsBlanksInTheTabTitle) {
    const QByteArray page = read(pageOfAMarkupUnit(u"  "_s, u"page"_s));
    EXPECT_TRUE(page.contains("<title>  </title>\r\n")) << page.left(400).toStdString();
    EXPECT_FALSE(page.contains("<h2"));
    // The table has to follow the body tag directly, which rules out an empty heading in between
    // as well.
    EXPECT_TRUE(page.contains("<body>\r\n<table border='0' cellspacing='1' cellpadding='1' >\r\n"));
}

TEST_F(TeamTotalsPage, MarkupCharactersInNamesAndTitleAreEscapedAndCharactersOutsideGbkBecomeEntities) {
    const QByteArray page = read(pageOfAMarkupUnit(u"<b>𠮷运动会</b>"_s, u"page"_s));
    // The first character after the tag is U+20BB7, which GBK cannot hold, so it is written as its
    // decimal number, 134071. It must come out as one entity although a QString stores it as two
    // code units.
    EXPECT_TRUE(page.contains("<title>&lt;b&gt;&#134071;")) << page.left(400).toStdString();
    // Only the middle of the unit's name is searched for, since the Chinese characters on either
    // side are GBK bytes in the page.
    EXPECT_TRUE(page.contains("&lt;&amp;&gt;"));
    EXPECT_FALSE(page.contains("<&>"));
}

TEST_F(TeamTotalsPage, ABrowserShowsTheChineseTextsTheRowsAndTheSpansAndAMarkupNameAsText) {
    if (!testsupport::chromiumAvailable()) GTEST_SKIP() << "chromium is not installed";
    const QString url = QUrl::fromLocalFile(pageOfAMarkupUnit(u"秋季运动会团体总分"_s, u"总分"_s)).toString();

    // The dump is the browser's own rewriting of the parsed page, in UTF-8 with double-quoted
    // attributes, so a match shows that the encoding and the markup were understood. The total is
    // 19.5 because the page helper moves every entry to the one unit.
    const QString dom = QString::fromUtf8(testsupport::headlessChromium({u"--dump-dom"_s, url}));
    for (const QString& part :
         {u"<title>秋季运动会团体总分</title>"_s, u"<h2 align=\"center\">秋季运动会团体总分</h2>"_s,
          u"<th scope=\"col\">参赛单位名称</th>"_s,
          u"rowspan=\"2\" align=\"center\" bgcolor=\"#F195EE\">一&lt;&amp;&gt;中</td>"_s, u">19.5</td>"_s,
          u">女甲</td>"_s})
        EXPECT_TRUE(dom.contains(part)) << part.toStdString() << "\n" << dom.toStdString();
    EXPECT_EQ(dom.count(u"<tr"_s), 6); // one heading row, two units of two groups, a heading between them
    EXPECT_EQ(dom.count(u"rowspan=\"2\""_s), 4);

    const QString folder = testsupport::screenshotFolder();
    // The picture is only for looking at; without a screenshot folder this step is skipped and the
    // checks above still stand.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        testsupport::headlessChromium({u"--window-size=900,600"_s,
                                       u"--screenshot="_s + QDir(folder).filePath(u"team-totals-page.png"_s),
                                       url});
    }
}

// Two classes level on points, one ahead on first places, stood on the page in list order with nothing to
// tell them apart.
TEST_F(TeamTotalsPage, OnceRankedThePageShowsEachUnitsPlaceAndTellsApartTwoClassesLevelOnPoints) {
    if (!testsupport::chromiumAvailable()) GTEST_SKIP() << "chromium is not installed";
    const QString longName = u"初一(4)班科技创新实验班"_s;
    testsupport::storeUnits(m_folder.mainDatabase(), {u"初一(1)班"_s, longName, u"初一(2)班"_s});
    // The entries from the set-up belong to 一中, which is no longer in the unit table. Left in
    // place, they would make the compilation report an unknown unit.
    sql(u"delete from 运动员"_s);
    // 初一(1)班 has 7 + 7 = 14 from two second places, the long-named class 9 + 5 = 14 from a first
    // and a fourth. The single first place decides between them, and 初一(2)班 follows with 6.
    addAthletes({{u"甲"_s, u"初一(1)班"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, 7, u"2"_s, 7},
                 {u"乙"_s, u"初一(1)班"_s, u"男甲"_s, u"跳远"_s, {}, {}, {}, 7, u"2"_s, 7},
                 {u"丙"_s, longName, u"男甲"_s, u"100米"_s, {}, {}, {}, 9, u"1"_s, 9},
                 {u"丁"_s, longName, u"女甲"_s, u"跳远"_s, {}, {}, {}, 5, u"4"_s, 5},
                 {u"戊"_s, u"初一(2)班"_s, u"男甲"_s, u"跳远"_s, {}, {}, {}, 6, u"3"_s, 6}});
    FrmZF& w = compiledWindow();
    m_dialogs.expectMessage(testsupport::contains(u"总分同为 14 分，"_s + longName + u"第一名 1 个"_s));
    w.CmdZfXu->click();
    m_dialogs.expectInput().answer(u"团体总分"_s);
    m_dialogs.expectInput().answer(u"团体总分"_s);
    m_dialogs.expectMessage(testsupport::contains(u"已导出网络发布文件"_s));
    w.CmdWeb->click();
    m_dialogs.verify();

    // Each row of the page's table as the browser holds it: its cells' texts.
    const QString url = QUrl::fromLocalFile(outputFile(u"团体总分.htm"_s)).toString();
    const QString dom = QString::fromUtf8(testsupport::headlessChromium({u"--dump-dom"_s, url}));
    // Both patterns match as little as possible, so each stops at the nearest closing tag. A row
    // may run over several lines, hence the dot option; the cell pattern has none and expects each
    // cell on one line.
    static const QRegularExpression rowPattern(u"<tr[^>]*>(.*?)</tr>"_s,
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellPattern(u"<t[dh][^>]*>(.*?)</t[dh]>"_s);
    std::vector<QStringList> rows;
    for (const QRegularExpressionMatch& row : rowPattern.globalMatch(dom)) {
        QStringList cells;
        // The browser writes a non-breaking space back as an entity; it is taken out so that a
        // cell holding nothing else reads as empty.
        for (const QRegularExpressionMatch& cell : cellPattern.globalMatch(row.captured(1)))
            cells << cell.captured(1).remove(u"&nbsp;"_s);
        rows.push_back(cells);
    }
    ASSERT_FALSE(rows.empty()) << dom.toStdString();
    EXPECT_EQ(rows.front().mid(0, 3), (QStringList{u"参赛单位名称"_s, u"总分"_s, u"名次"_s}));
    QStringList ranks; // unit, total and place, from each unit's first row
    // A unit's later rows lack the cells that span down from its first row and so are shorter than
    // the heading row. Headings repeated between units have the full length but begin with the
    // heading's own text. What is left is one row for each unit.
    for (const QStringList& cells : rows)
        if (cells.size() == rows.front().size() && cells.front() != rows.front().front())
            ranks << cells.mid(0, 3).join(u' ');
    // The page keeps the units in list order, so the winner stands second and only the place
    // column tells the two classes with 14 apart.
    EXPECT_EQ(ranks, (QStringList{u"初一(1)班 14 2"_s, longName + u" 14 1"_s, u"初一(2)班 6 3"_s}))
        << dom.toStdString();
}

TEST_F(TeamTotalsPage, AFileNameWithAPathOrForbiddenCharacterOrNoNameIsRefusedAndAFailedWriteIsReported) {
    FrmZF& w = compiledWindow();
    // The names cover both kinds of slash, a step up to the parent folder, and characters that
    // Windows file names do not allow. Each is refused only after both inputs have been answered,
    // so the title is scripted every time.
    for (const QString& name : {u"../总分"_s, u"a/b"_s, u"a\\b"_s, u"a:b"_s, u"a?b"_s}) {
        m_dialogs.expectInput().answer(u"标题"_s);
        m_dialogs.expectInput().answer(name);
        m_dialogs.expectMessage(testsupport::contains(u"网页文件名称不能含有路径"_s));
        w.CmdWeb->click();
    }
    // Cancelling the title does not end the export, as the file name is still asked for. A
    // cancelled name counts as an empty one and is refused.
    m_dialogs.expectInput().cancel();
    m_dialogs.expectInput().cancel();
    m_dialogs.expectMessage(u"网页文件名称不能为空！"_s);
    w.CmdWeb->click();

    // A folder of the page's own name makes opening the file for writing fail. The last check
    // shows that the failed export left that folder in place.
    QDir().mkpath(outputFile(u"blocked.htm"_s));
    m_dialogs.expectInput().answer(u"标题"_s);
    m_dialogs.expectInput().answer(u"blocked"_s);
    m_dialogs.expectMessage(testsupport::contains(u"网络发布文件未能保存"_s));
    w.CmdWeb->click();
    m_dialogs.verify();
    EXPECT_TRUE(QFileInfo(outputFile(u"blocked.htm"_s)).isDir());
}

} // namespace
} // namespace honourstest
