/*
 * Drives the booklet window over a seeded meet database and checks its grid, the times it stores
 * and the workbooks it produces. Heats from 预备进程, entries from 运动员 and times from 赛次预时 meet in one
 * text per grid cell; closing the window writes the times back, and the booklet button turns the
 * timed cells into sheets handed to the installed workbook host. The tables are seeded before
 * start(), because the program makes its meet lists there, and the window is opened after it. A
 * dialog has to be expected before the click that raises it, and a host installed before the click
 * that saves.
 */
#include "app/Program.h"
#include "booklet/FrmCE.h"
#include "meet/MeetLists.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/WorkbookHost.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Runtime.h"
#include "setup/FrmXiang.h"
#include "support/GuiTestMain.h"
#include "support/MeetBuilder.h"
#include "support/ProgramTest.h"
#include "support/PythonReader.h"
#include "support/RecordingWorkbookHost.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/SetUpTables.h"
#include "support/SqliteFile.h"
#include "support/WindowLooks.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Row = std::vector<vb::Variant>;

// These are the window's own texts, compared as a whole, so a change of wording in the window has
// to be made here too. Where only a part matters a test passes testsupport::contains instead.
const QString noCombined = u"当前全能项目数为0，若有全能比赛项目，请到项目表窗口重新确认。"_s;
const QString bookletQuestion =
    u"提示:生成检录表之后,才能生成正确的秩序册,如果尚未生成检录表请先生成检录表,现在进行秩序册生成吗?"_s;
const QString bookletDone =
    u"提示：已完成秩序册导出，请检查和按需要选编、修饰后打印或保存！如果要再次生成秩序册，则须关闭本主席台软件后重新运行！"_s;
const QString exportQuestion =
    u"提示：接下来将上表内各项目分组及其时间内容输出到EXCEL表，可以保存和备查这些时间。现在开始吗？"_s;

// A heat of 预备进程: its number, event and group, and positions 4 on as given (Null after them).
Row heat(const QString& number, const QString& event, const QString& group,
         const std::vector<vb::Variant>& slots) {
    // Positions count from 0: four leading columns, then the slots from r[4]. The row has 44
    // positions, so at most 40 slots fit; a longer list would write past its end.
    Row r(44, vb::Variant::null());
    r[0] = number;
    r[1] = event;
    r[2] = group;
    r[3] = u"初赛"_s;
    for (size_t i = 0; i < slots.size(); ++i)
        r[4 + i] = slots[i];
    return r;
}

// A lane heat: names in positions 4…, a unit and a code for each name.
Row laneHeat(const QString& number, const QString& event, const QString& group, const QStringList& names) {
    // Three blocks of eight: names in slots 0 to 7, units in 8 to 15, codes in 16 to 23. The first
    // name 张1 thus has its code C张1 in slot 16, which is position 20 of the row. At most eight
    // names may be given, as a ninth would overwrite the first unit.
    std::vector<vb::Variant> slots(24, vb::Variant::null());
    for (int i = 0; i < names.size(); ++i) {
        slots[static_cast<size_t>(i)] = names[i];
        slots[static_cast<size_t>(8 + i)] = u"一中"_s;
        slots[static_cast<size_t>(16 + i)] = u"C"_s + names[i];
    }
    return heat(number, event, group, slots);
}

// Pads with a zero, 5 to 05, because the window refuses a time field of a single digit.
QString twoDigitsOf(int n) {
    return u"%1"_s.arg(n, 2, 10, QChar(u'0'));
}

QStringList names(const QString& prefix, int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << prefix + QString::number(i);
    return out;
}

// Holds the seeded meet and the helpers the tests share. The usual order is seedMeet(), extra rows
// of 赛次预时, start(), then open(); tables changed after start() stand for edits made while the
// program is running, and several tests rely on that difference.
class BookletWindow : public testsupport::ProgramTest {
protected:
    // 100米 in lane heats, 1500米 in a special heat, the long jump and the shot put as field events, the
    // combined event 一项 with its one sub-event, 200米, run in heats; groups 男甲 and 女甲. The stored
    // events are as the events window's confirm accepts them, so the meet lists know the combined event from
    // the start.
    void seedMeet() {
        // The order of these rows is the order of the grid: 100米 is row 1 and 铅球 row 6, and the
        // sub-event that the remark %200米% gives to 一项 follows as row 7. The empty capacity of 铅球
        // makes it a field event just as 0 does.
        addRows(
            u"项目"_s,
            {{u"100米"_s, vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), u"8"_s},
             {u"1500米"_s, vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), u"12"_s},
             {u"跳远"_s, vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), u"0"_s},
             {u"一项"_s, vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), u"0"_s, u"%200米%"_s},
             {u"200米"_s, vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), u"6"_s},
             {u"铅球"_s, vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), u""_s}});
        addRows(u"分组"_s, {{u"男甲"_s}, {u"女甲"_s}});
        QStringList third = names(u"王"_s, 7);
        third << u"李"_s; // one character: not counted
        std::vector<vb::Variant> twenty;
        for (int i = 1; i <= 20; ++i)
            twenty.push_back(u"B%1"_s.arg(i));
        // The grid's counts come from here: 100米 has 8 + 8 + 7 = 23 in three heats, since 李 does
        // not count, 1500米 has 20 in one heat, and the sub-event has 8 + 7 = 15 in two. The
        // sub-event's heats are stored under 一项%200米, so the plain 200米 row stays without a count.
        addRows(u"预备进程"_s, {laneHeat(u"001"_s, u"100米"_s, u"男甲"_s, names(u"张"_s, 8)),
                                laneHeat(u"002"_s, u"100米"_s, u"男甲"_s, names(u"赵"_s, 8)),
                                laneHeat(u"003"_s, u"100米"_s, u"男甲"_s, third),
                                heat(u"004SP"_s, u"1500米"_s, u"女甲"_s, twenty),
                                laneHeat(u"QN005"_s, u"一项%200米"_s, u"女甲"_s, names(u"钱"_s, 8)),
                                laneHeat(u"QN006"_s, u"一项%200米"_s, u"女甲"_s, names(u"孙"_s, 7))});
        std::vector<Row> athletes;
        for (int i = 1; i <= 20; ++i)
            athletes.push_back(
                {u"B%1"_s.arg(i), u"跑%1"_s.arg(i), u"女"_s, u"二中"_s, u"女甲"_s, u"1500米"_s});
        // The fourth jumper has no name but is still an entry: the grid counts 12, and the booklet
        // leaves his place empty instead of moving the others up.
        for (int i = 1; i <= 12; ++i)
            athletes.push_back({u"J%1"_s.arg(i), i == 4 ? vb::Variant::null() : vb::Variant(u"跳%1"_s.arg(i)),
                                u"男"_s, u"三中"_s, u"男甲"_s, u"跳远"_s});
        // Entries of a lane event for which no heat exists: this cell shows the number of entries,
        // 3 人, where 男甲 shows heats and athletes.
        for (int i = 1; i <= 3; ++i)
            athletes.push_back(
                {u"F%1"_s.arg(i), u"飞%1"_s.arg(i), u"女"_s, u"四中"_s, u"女甲"_s, u"100米"_s});
        // Namesakes in one field event group, each with his own code and unit.
        athletes.push_back({u"S1"_s, u"张伟"_s, u"女"_s, u" 五中 "_s, u"女甲"_s, u"铅球"_s});
        // Same name, event and group as the row before, so only a lookup by the entry itself, not
        // by name, can give this one its own code and unit.
        athletes.push_back({u"S2"_s, u"张伟"_s, u"女"_s, u"六中"_s, u"女甲"_s, u"铅球"_s});
        addRows(u"运动员"_s, athletes);
    }

    void start() { ASSERT_TRUE(program::Main()); }

    // The stored combined event refused as the events window's confirm refuses it (no numeral 一 to 十
    // before 项): the meet lists know no combined event.
    void refuseTheCombinedEvent() { sql(u"update 项目 set 项目码 = '两项' where 项目码 = '一项'"_s); }

    // Also used to open the window again after a close, when it is no longer loaded; the test then
    // goes on with the new reference.
    FrmCE& open() { return ui::form<FrmCE>(); }

    // Every cell of the grid, row by row, "|" between columns.
    static QStringList gridTexts(const FrmCE& w) {
        // Index r of the result is grid row r, with the heading row at 0. Blanks are kept, so a
        // stored blank time shows as the trailing space of "12 人 " and a sub-event's heat count
        // keeps its leading one.
        QStringList out;
        for (int r = 0; r < w.MSgd1->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < w.MSgd1->cols(); ++c)
                row << w.MSgd1->textMatrix(r, c);
            out << row.join(u'|');
        }
        return out;
    }

    // Reads the database file itself, not the window's state. Rows come in the order they were
    // inserted, which for a full store is grid row by grid row and group by group: with two
    // groups, cell (row, col) is at index (row - 1) * 2 + col - 1, so row 6, column 2 is
    // stored[11].
    QStringList storedTimes() {
        SqliteFile db(m_folder.mainDatabase());
        return db.rows(u"select 项目, 分组, 时间 from 赛次预时 order by rowid"_s);
    }

    // The cell must be selected before the button is pressed, since the buttons act on the grid's
    // current cell. The fields are month, day, hour and minute, and all four are needed. CmdWrite
    // enters them as the first-round time 预时, Command4 as the final 决赛.
    static void setTime(FrmCE& w, int row, int col, const QStringList& fields, QPushButton* button) {
        w.MSgd1->setRow(row);
        w.MSgd1->setCol(col);
        w.Combo1->setText(fields[0]);
        w.Combo2->setText(fields[1]);
        w.Combo3->setText(fields[2]);
        w.Combo4->setText(fields[3]);
        button->click();
    }
};

TEST_F(BookletWindow, OpensWithHeatAndEntryCountsSubEventRowsAndTheStoredTimes) {
    seedMeet();
    addRows(u"赛次预时"_s, {{u"100米"_s, u"男甲"_s, u"预时05-12-08:30"_s},
                            {u"100米"_s, u"男甲"_s, u"预时09-09-09:09"_s}, // the first row wins
                            {u"跳远"_s, u"男甲"_s, u" "_s},
                            {u"一项%200米"_s, u"女甲"_s, u"预时05-12-11:00"_s},
                            {u""_s, u"男甲"_s, u"预时01-01-01:01"_s}, // never into a heading
                            {vb::Variant::null(), u"女甲"_s, u"预时01-01-01:02"_s},
                            {u"跳高"_s, u"女甲"_s, u"预时01-01-01:03"_s}});
    start();
    FrmCE& w = open();
    EXPECT_EQ(w.caption(), u"秩序册生成"_s);
    // Each cell is the count followed by the stored time as it stands. The rows of 赛次预时 with an
    // empty, Null or unlisted event match no cell, and above all must not land in the heading row,
    // whose first cell is empty too.
    EXPECT_EQ(gridTexts(w), (QStringList{
                                u"|男甲|女甲"_s,
                                u"100米|3小组23人预时05-12-08:30|3 人"_s,
                                u"1500米||1小组20人"_s,
                                u"跳远|12 人 |"_s,
                                u"一项||"_s,
                                u"200米||"_s,
                                u"铅球||2 人"_s,
                                u"一项%200米|| 2小组15人预时05-12-11:00"_s,
                            }));
    EXPECT_EQ(w.MSgd1->colWidth(1), 3840);
    // The window opens with its last cell current, so a test that enters a time has to select its
    // cell first.
    EXPECT_EQ(w.MSgd1->row(), 7);
    EXPECT_EQ(w.MSgd1->col(), 2);
    EXPECT_FALSE(w.FramML->isHidden());
    EXPECT_TRUE(w.Framface->isHidden());
    EXPECT_EQ(w.Combo3->list(w.Combo3->listCount() - 1), u"24"_s);
    EXPECT_EQ(w.Combo4->list(w.Combo4->listCount() - 1), u"60"_s);
    EXPECT_EQ(w.Combo2->listCount(), 31);
    EXPECT_FALSE(w.Command1->isVisible());
}

TEST_F(BookletWindow, TellsAtEveryOpeningThatNoCombinedEventsAreConfirmed) {
    seedMeet();
    refuseTheCombinedEvent();
    start();
    m_dialogs.expectMessage(noCombined).buttons(ui::MsgButtons::OK);
    FrmCE& w = open();
    // The heading and the six stored events; a refused combined event adds no row for its
    // sub-event.
    EXPECT_EQ(w.MSgd1->rows(), 7);
}

TEST_F(BookletWindow, StoresOneRowPerCellAndOpensAgainWithTheSameTexts) {
    seedMeet();
    start();
    FrmCE& w = open();
    setTime(w, 1, 1, {u"05"_s, u"12"_s, u"08"_s, u"30"_s}, w.CmdWrite);
    // The final is added behind the first-round time in the same cell and leaves that time as it
    // was.
    setTime(w, 1, 1, {u"05"_s, u"13"_s, u"15"_s, u"00"_s}, w.Command4);
    // Dashes are a valid entry of two characters each. Put together as month-day-hour:minute they
    // give 预时--------:--, eight dashes before the colon.
    setTime(w, 3, 1, {u"--"_s, u"--"_s, u"--"_s, u"--"_s}, w.CmdWrite);
    setTime(w, 7, 2, {u"05"_s, u"12"_s, u"11"_s, u"00"_s}, w.CmdWrite);
    m_dialogs.expectMessage(u"时间输入位数不合法！"_s).buttons(ui::MsgButtons::OK);
    // The month has one digit, so the entry is refused with the message above and the cell keeps
    // its count alone.
    setTime(w, 2, 2, {u"5"_s, u"12"_s, u"11"_s, u"00"_s}, w.CmdWrite);
    EXPECT_EQ(w.MSgd1->textMatrix(2, 2), u"1小组20人"_s);
    // A cell a booklet run took and left marked.
    w.MSgd1->setTextMatrix(6, 2, w.MSgd1->textMatrix(6, 2) + u"预时05-12-09:00/"_s);
    const QStringList before = gridTexts(w);
    w.CmdClose->click();
    testsupport::settleEvents();
    EXPECT_FALSE(ui::isLoaded<FrmCE>());
    const QStringList stored = storedTimes();
    // One row for each of the 7 grid rows in each of the 2 groups. Cells without a time are stored
    // too, with a single blank as their time.
    ASSERT_EQ(stored.size(), 7 * 2);
    EXPECT_EQ(stored[0], u"100米|男甲|预时05-12-08:30决赛05-13-15:00"_s);
    EXPECT_EQ(stored[1], u"100米|女甲| "_s);
    EXPECT_EQ(stored[4], u"跳远|男甲|预时--------:--"_s);
    EXPECT_EQ(stored[11], u"铅球|女甲|预时05-12-09:00"_s);
    EXPECT_EQ(stored[13], u"一项%200米|女甲|预时05-12-11:00"_s);

    FrmCE& again = open();
    // The same texts, but for the blank that stands for no time and the taken mark, which the store drops.
    const auto trimmed = [](const QStringList& rows) {
        QStringList out;
        for (const QString& row : rows) {
            QStringList cellsOfRow = row.split(u'|');
            for (QString& cell : cellsOfRow)
                cell = vb::trim(cell);
            out << cellsOfRow.join(u'|');
        }
        return out;
    };
    QStringList expected = before;
    // The only text that really changes: the slash added above is gone after the store. Index 6 is
    // grid row 6.
    expected[6] = u"铅球||2 人预时05-12-09:00"_s;
    EXPECT_EQ(trimmed(gridTexts(again)), trimmed(expected));
    // The blank stored for a cell without a time comes back as a blank, not as an empty text,
    // which is why the comparison above trims both sides.
    EXPECT_EQ(again.MSgd1->textMatrix(2, 1), u" "_s);
}

TEST_F(BookletWindow, AFailingStoreKeepsTheTableAndTheWindowAndSaysWhy) {
    seedMeet();
    addRows(u"赛次预时"_s, {{u"100米"_s, u"男甲"_s, u"预时05-12-08:30"_s}});
    // Lets the first insert, 100米 for 男甲, pass and aborts the second, for 女甲, so the store breaks
    // off with part of its work done. The table must then still hold exactly its one row.
    sql(u"create trigger refuse before insert on 赛次预时 when new.分组 = '女甲' "
        u"begin select raise(abort, 'disk says no'); end"_s);
    start();
    FrmCE& w = open();
    setTime(w, 2, 2, {u"05"_s, u"12"_s, u"10"_s, u"00"_s}, w.CmdWrite);
    m_dialogs.expectMessage(testsupport::contains(u"disk says no"_s));
    w.CmdClose->click();
    testsupport::settleEvents();
    EXPECT_TRUE(ui::isLoaded<FrmCE>());
    EXPECT_EQ(storedTimes(), (QStringList{u"100米|男甲|预时05-12-08:30"_s}));
    // The time entered since the last store is still in the grid, so nothing has to be typed again
    // before another try at closing.
    EXPECT_EQ(w.MSgd1->textMatrix(2, 2), u"1小组20人预时05-12-10:00"_s);
}

TEST_F(BookletWindow, SubEventTimesSurviveAStoreBeforeTheEventsWindowIsConfirmed) {
    seedMeet();
    addRows(u"赛次预时"_s, {{u"一项%200米"_s, u"女甲"_s, u"预时05-12-11:00"_s}});
    // Renamed in the table only: the stored time still carries the old code 一项%200米, and the grid
    // has no row for it.
    refuseTheCombinedEvent();
    start();
    m_dialogs.expectMessage(noCombined);
    FrmCE& w = open();
    w.CmdClose->click();
    testsupport::settleEvents();
    const QStringList stored = storedTimes();
    // The time without a grid row is kept and stays first in row order; the 6 listed events in 2
    // groups follow with 12 new rows.
    EXPECT_EQ(stored.size(), 1 + 6 * 2);
    EXPECT_EQ(stored.first(), u"一项%200米|女甲|预时05-12-11:00"_s);
}

TEST_F(BookletWindow, CountsEntriesWhenTheEventsTableHasMoreRowsThanTheEventList) {
    seedMeet();
    start();
    // An event added after the lists were made: the capacities fill the listed events and the counting
    // goes on.
    addRows(u"项目"_s, {{u"跳高"_s, vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), u"0"_s}});
    // The refresh makes the form's data control read the added row, so that it has seven events
    // while the list made at start still has six.
    ui::form<FrmXiang>().Adodc1->refresh();
    FrmCE& w = open();
    EXPECT_EQ(w.MSgd1->textMatrix(3, 1), u"12 人"_s);
    EXPECT_EQ(w.MSgd1->textMatrix(6, 2), u"2 人"_s);
}

TEST_F(BookletWindow, KeepsToItsOwnColumnsWhenGroupsAreConfirmedWhileItIsOpen) {
    seedMeet();
    addRows(u"赛次预时"_s, {{u"100米"_s, u"男甲"_s, u"预时05-12-08:30"_s}});
    start();
    FrmCE& w = open();
    // A third group arrives while the grid has columns for two. The window has to go on counting
    // by its own columns, or it would reach for a fourth column that the grid does not have.
    testsupport::storeGroups(m_folder.mainDatabase(), {u"男甲"_s, u"女甲"_s, u"男乙"_s});
    testsupport::RecordingWorkbookHost host;
    m_dialogs.expectMessage(exportQuestion).answer(ui::msg::Yes);
    w.Command3->click();
    ASSERT_EQ(host.count(), 1);
    // The first column with the event names and the two groups the window was opened with.
    EXPECT_EQ(host.last().findSheet(u"初赛预定时间表"_s)->selection().right, 3);
    m_dialogs.expectMessage(bookletQuestion).answer(ui::msg::Yes);
    m_dialogs.expectMessage(bookletDone);
    w.CmdExcelCE->click();
    testsupport::settleEvents();
    EXPECT_EQ(host.last().findSheet(u"总目录"_s)->valueAt(3, 2).text(),
              u"1.100米/男甲/3小组23人预时05-12-08:30/"_s);
    // Still two groups per grid row, not three: the closing store follows the grid and not the new
    // list.
    EXPECT_EQ(storedTimes().size(), 7 * 2);
}

TEST_F(BookletWindow, ClearingWorksOnTheSelectedBlockWhicheverWayItWasDragged) {
    seedMeet();
    addRows(u"赛次预时"_s, {{u"100米"_s, u"男甲"_s, u"预时05-12-08:30"_s},
                            {u"100米"_s, u"女甲"_s, u"决赛05-12-08:30"_s},
                            {u"1500米"_s, u"女甲"_s, u"预时05-12-09:30"_s}});
    start();
    FrmCE& w = open();
    // The block starts at its lower right cell and ends at its upper left one, so the end lies
    // before the start in both directions. A loop from start to end without ordering them would
    // clear nothing.
    w.MSgd1->setRow(2);
    w.MSgd1->setCol(2);
    w.MSgd1->setRowSel(1);
    w.MSgd1->setColSel(1);
    m_dialogs.expectMessage(u"提示：接下来将上表内各项目分组的设定时间清除。现在开始吗？"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::No);
    w.Command5->click();
    EXPECT_EQ(w.MSgd1->textMatrix(1, 1), u"3小组23人预时05-12-08:30"_s);
    m_dialogs.expectMessage(u"提示：接下来将上表内各项目分组的设定时间清除。现在开始吗？"_s)
        .answer(ui::msg::Yes);
    w.Command5->click();
    // First-round and final times both go, the counts stay. 100米 for 女甲 had only a final and is
    // back to 3 人.
    EXPECT_EQ(gridTexts(w).mid(1, 2), (QStringList{u"100米|3小组23人|3 人"_s, u"1500米||1小组20人"_s}));
}

TEST_F(BookletWindow, ExportsTheGridAfterItsQuestion) {
    seedMeet();
    start();
    FrmCE& w = open();
    testsupport::RecordingWorkbookHost host;
    m_dialogs.expectMessage(exportQuestion).buttons(ui::MsgButtons::YesNo).answer(ui::msg::No);
    w.Command3->click();
    EXPECT_EQ(host.count(), 0);
    m_dialogs.expectMessage(exportQuestion).answer(ui::msg::Yes);
    w.Command3->click();
    ASSERT_EQ(host.count(), 1);
    const excel::Workbook& book = host.last();
    const excel::Worksheet* sheet = book.findSheet(u"初赛预定时间表"_s);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->Visible());
    // Sheet rows and columns count from 1 and grid ones from 0, so grid cell (1, 0) stands in (2,
    // 1) and the sub-event's cell (7, 2) in (8, 3).
    EXPECT_EQ(sheet->valueAt(2, 1).text(), u"100米"_s);
    EXPECT_EQ(sheet->valueAt(1, 3).text(), u"女甲"_s);
    EXPECT_EQ(sheet->valueAt(8, 3).text(), u" 2小组15人"_s);
    // Ten columns are widened whatever the number of groups, here only two; the eleventh keeps the
    // standard width.
    for (int c = 1; c <= 10; ++c)
        EXPECT_DOUBLE_EQ(sheet->columnWidth(c), sheet->baseWidth() * 1.6) << c;
    EXPECT_DOUBLE_EQ(sheet->columnWidth(11), sheet->baseWidth());
    // The framed block ends with the grid's last row: R = 8 rows, 3 columns.
    EXPECT_EQ(sheet->selection().bottom, 8);
    EXPECT_EQ(sheet->selection().right, 3);
    // Both sides of the edge are checked: row 8 has its bottom line, and row 9 has no top line, so
    // the frame does not run on by one row.
    EXPECT_NE(sheet->formatAt(8, 3).line(excel::Side::Bottom), excel::NoLine);
    EXPECT_EQ(sheet->formatAt(9, 1).line(excel::Side::Top), excel::NoLine);
    for (const QString& name : {u"Sheet1"_s, u"Sheet2"_s, u"Sheet3"_s})
        EXPECT_FALSE(book.findSheet(name)->Visible()) << name.toStdString();
}

// A host that cannot write, as a full disk would: it answers the failure, which the window shows. It also
// notes whether the window's buttons were disabled while the booklet was being saved.
class FailingHost final : public excel::WorkbookHost {
public:
    // install() hands back the host it replaces, and the destructor puts that one in again. The
    // object must therefore be alive during the click that saves, and hosts must go in the reverse
    // order of their making, as locals of a test do.
    FailingHost() : m_previous(install(this)) {}
    ~FailingHost() override { install(m_previous); }
    // Called while the window is still busy with the booklet, which is the only moment at which
    // the disabled buttons can be seen. The workbook passed in is dropped, and the answer carries
    // the file name and the reason that the window puts into its message.
    excel::SavedWorkbook save(std::unique_ptr<excel::Workbook>) override {
        if (FrmCE* w = ui::loadedForm<FrmCE>())
            buttonsEnabled = w->CmdExcelCE->isEnabled() || w->CmdClose->isEnabled();
        return {u"秩序册.xlsx"_s, u"磁盘已满"_s};
    }
    // Starts as true so that the test also fails when save() is never called or finds no loaded
    // window.
    bool buttonsEnabled = true;

private:
    excel::WorkbookHost* m_previous;
};

TEST_F(BookletWindow, WritesTheBookletInTimeOrderThenStoresTheTimesAndCloses) {
    seedMeet();
    // Chosen to cover each rule of the order: two cells with the same first-round time, one with
    // dashes for it, and one with a final only.
    addRows(u"赛次预时"_s, {{u"100米"_s, u"男甲"_s, u"预时05-12-08:30决赛05-13-15:00"_s},
                            {u"跳远"_s, u"男甲"_s, u"预时05-12-08:30"_s},
                            {u"1500米"_s, u"女甲"_s, u"预时--------:--决赛05-13-10:00"_s},
                            {u"铅球"_s, u"女甲"_s, u"预时05-12-09:00"_s},
                            {u"一项%200米"_s, u"女甲"_s, u"预时05-12-11:00"_s},
                            {u"100米"_s, u"女甲"_s, u"决赛05-13-16:00"_s}});
    start();
    FrmCE& w = open();
    w.Text1->setText(u"第一届运动会秩序册"_s);
    w.Text2->setText(u"体育组"_s);
    w.Text3->setText(u"5月12日至13日"_s);
    w.Text4->setText(u"田径场"_s);
    w.ChkBM->setValue(1);

    testsupport::RecordingWorkbookHost host;
    m_dialogs.expectMessage(bookletQuestion).buttons(ui::MsgButtons::YesNo).answer(ui::msg::No);
    w.CmdExcelCE->click();
    EXPECT_EQ(host.count(), 0);
    EXPECT_TRUE(ui::isLoaded<FrmCE>());

    m_dialogs.expectMessage(bookletQuestion).answer(ui::msg::Yes);
    m_dialogs.expectMessage(bookletDone).buttons(ui::MsgButtons::OK);
    w.CmdExcelCE->click();
    testsupport::settleEvents();
    EXPECT_FALSE(ui::isLoaded<FrmCE>());
    ASSERT_EQ(host.count(), 1);
    const excel::Workbook& book = host.last();
    EXPECT_EQ(book.title(), u"秩序册"_s);
    QStringList tabs;
    for (int i = 0; i < book.sheetCount(); ++i)
        tabs << book.sheet(i).Name() + (book.sheet(i).Visible() ? u""_s : u" hidden"_s);
    EXPECT_EQ(tabs.join(u" | "_s),
              u"比赛日程 | 田赛内容 | 田赛目录 | 径赛内容 | 径赛目录 | 总目录 | 封面 | Sheet1 hidden | "
              u"Sheet2 hidden | Sheet3 hidden"_s);
    // The n-th entry of a listing stands in row 2n + 1, column 2, so entry 1 is in row 3 and entry
    // 5 in row 11.
    const auto line = [&](const QString& sheet, int n) {
        return book.findSheet(sheet)->valueAt(2 * n + 1, 2).text();
    };
    // A first round of dashes counts as an entered time and comes ahead of those with digits,
    // though this event's final is a day later.
    EXPECT_EQ(line(u"总目录"_s, 1), u"1.1500米/女甲/1小组20人预时--------:--决赛05-13-10:00/"_s);
    // The same first-round time without a final comes first.
    EXPECT_EQ(line(u"总目录"_s, 2), u"2.跳远/男甲/12 人预时05-12-08:30/"_s);
    EXPECT_EQ(line(u"总目录"_s, 3), u"3.100米/男甲/3小组23人预时05-12-08:30决赛05-13-15:00/"_s);
    EXPECT_EQ(line(u"总目录"_s, 4), u"4.铅球/女甲/2 人预时05-12-09:00/"_s);
    EXPECT_EQ(line(u"总目录"_s, 5), u"5.一项%200米/女甲/2小组15人预时05-12-11:00/"_s);
    // Only five entries: 100米 for 女甲 has a final but no first-round time and is left out of the
    // booklet.
    EXPECT_EQ(line(u"总目录"_s, 6), u""_s);
    // Each partial listing numbers its own entries, so the sub-event is 5 in the full contents and
    // 3 among the track events.
    EXPECT_EQ(line(u"径赛目录"_s, 3), u"3.一项%200米/女甲/2小组15人预时05-12-11:00/"_s);
    EXPECT_EQ(line(u"田赛目录"_s, 2), u"2.铅球/女甲/2 人预时05-12-09:00/"_s);
    // The schedule shows the same entry with 预时 replaced by 初赛：.
    EXPECT_EQ(line(u"比赛日程"_s, 1), u"1.1500米/女甲/1小组20人初赛：--------:--决赛05-13-10:00/"_s);
    const excel::Worksheet& cover = *book.findSheet(u"封面"_s);
    EXPECT_EQ(cover.valueAt(3, 2).text(), u"第一届运动会秩序册"_s);
    EXPECT_EQ(cover.valueAt(22, 3).text(), u"举办单位：体育组"_s);
    EXPECT_EQ(cover.valueAt(24, 3).text(), u"比赛时间：5月12日至13日"_s);
    EXPECT_EQ(cover.valueAt(26, 3).text(), u"比赛地点：田径场"_s);
    // Lane heats without their code rows, the special heat with its codes, names and units looked up.
    const excel::Worksheet& track = *book.findSheet(u"径赛内容"_s);
    EXPECT_EQ(track.valueAt(1, 1).text(), u"1、1500米 /女甲 /1小组20人预时--------:--决赛05-13-10:00/"_s);
    EXPECT_EQ(track.valueAt(3, 2).text(), u"跑1"_s);
    EXPECT_EQ(track.valueAt(4, 2).text(), u"B1"_s);
    EXPECT_EQ(track.valueAt(5, 2).text(), u"二中"_s);
    const excel::Worksheet& field = *book.findSheet(u"田赛内容"_s);
    EXPECT_EQ(field.valueAt(1, 1).text(), u"1、跳远 /男甲 /12 人预时05-12-08:30/"_s);
    EXPECT_EQ(field.valueAt(4, 5).text(), u""_s); // the entry without a name
    EXPECT_EQ(field.valueAt(4, 6).text(), u"J5"_s);
    // The 12 jumpers take two blocks of eight places. Codes stand in rows 4 and 9 with names and
    // units in the two rows below, so the second block ends in row 11 and the next heading follows
    // three rows later, in row 14.
    EXPECT_EQ(field.valueAt(14, 1).text(), u"2、铅球 /女甲 /2 人预时05-12-09:00/"_s);
    // Codes in row 17 and units in row 19, side by side for the two namesakes. The blanks around
    // the stored 五中 are trimmed.
    EXPECT_EQ((QStringList{field.valueAt(17, 2).text(), field.valueAt(19, 2).text(),
                           field.valueAt(17, 3).text(), field.valueAt(19, 3).text()}),
              (QStringList{u"S1"_s, u"五中"_s, u"S2"_s, u"六中"_s}));

    const QStringList stored = storedTimes();
    EXPECT_EQ(stored[0], u"100米|男甲|预时05-12-08:30决赛05-13-15:00"_s);
    // Left out of the booklet, but its time is stored all the same.
    EXPECT_EQ(stored[1], u"100米|女甲|决赛05-13-16:00"_s);
    // The slash that marks a cell as taken by a booklet run must not reach the table, or it would
    // come back into the grid as part of the time.
    EXPECT_FALSE(stored.join(u' ').contains(u'/'));
}

// No first-round time entered (one final time only): the booklet would be a cover before empty sheets. None
// is written or announced, nothing is stored and the window stays for the times; with one entered the
// booklet comes out as before.
TEST_F(BookletWindow, ABookletWithoutAnyFirstRoundTimeIsNotWrittenAndNamesTheEventGroupsLackingOne) {
    seedMeet();
    addRows(u"赛次预时"_s, {{u"100米"_s, u"女甲"_s, u"决赛05-13-16:00"_s}});
    start();
    FrmCE& w = open();
    testsupport::RecordingWorkbookHost host;
    m_dialogs.expectMessage(bookletQuestion).answer(ui::msg::Yes);
    // The list names the event groups that have heats or entries but no first-round time, six
    // here. 100米 for 女甲 is among them despite its final, while empty cells such as 1500米 for 男甲
    // are not.
    m_dialogs
        .expectMessage(
            u"提示：上表内没有任何项目分组填有预定初赛时间，秩序册内将没有任何比赛内容，未生成秩序册！\n"
            u"没有预定初赛时间的项目分组：100米/男甲、100米/女甲、1500米/女甲、跳远/男甲、铅球/"
            u"女甲、一项%200米/女甲，"
            u"共 6 组。\n"
            u"请在本窗口“目录”卡片的表内点选项目分组的单元格，设定 月 日 时 分 "
            u"四栏预定时间后，点“填入到上表选定栏内初赛时间”按纽；"
            u"如果只有决赛，在四栏内输入“--”做为初赛时间填入。然后再生成秩序册。"_s)
        .buttons(ui::MsgButtons::OK);
    w.CmdExcelCE->click();
    // Checked at this point so that the refusal is known to have been shown before the second run
    // adds its own expectations.
    m_dialogs.verify();
    testsupport::settleEvents();
    EXPECT_EQ(host.count(), 0);
    EXPECT_TRUE(m_desktop.openedFiles().isEmpty());
    EXPECT_TRUE(ui::isLoaded<FrmCE>());
    EXPECT_TRUE(w.CmdExcelCE->isEnabled());
    // No slash behind the time: the refused run marked no cell, so the next one can still take
    // them all.
    EXPECT_EQ(w.MSgd1->textMatrix(1, 2), u"3 人决赛05-13-16:00"_s);
    EXPECT_EQ(storedTimes(), QStringList{u"100米|女甲|决赛05-13-16:00"_s});

    // A single first-round time is enough for a booklet; the other five event groups may stay
    // without one.
    setTime(w, 1, 1, {u"05"_s, u"12"_s, u"08"_s, u"30"_s}, w.CmdWrite);
    m_dialogs.expectMessage(bookletQuestion).answer(ui::msg::Yes);
    m_dialogs.expectMessage(bookletDone);
    w.CmdExcelCE->click();
    testsupport::settleEvents();
    ASSERT_EQ(host.count(), 1);
    EXPECT_EQ(host.last().findSheet(u"总目录"_s)->valueAt(3, 2).text(),
              u"1.100米/男甲/3小组23人预时05-12-08:30/"_s);
    EXPECT_FALSE(ui::isLoaded<FrmCE>());
}

TEST_F(BookletWindow, AnEmptyEventsTableStopsTheBookletWithoutMarkingAnyCell) {
    seedMeet();
    addRows(u"赛次预时"_s, {{u"100米"_s, u"男甲"_s, u"预时05-12-08:30"_s}});
    start();
    FrmCE& w = open();
    // The events vanish while the grid still shows them. The refresh that follows brings the
    // form's data control to the same empty state.
    sql(u"delete from 项目"_s);
    ui::form<FrmXiang>().Adodc1->refresh();
    testsupport::RecordingWorkbookHost host;
    m_dialogs.expectMessage(bookletQuestion).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"项目表为空！"_s).buttons(ui::MsgButtons::OK);
    w.CmdExcelCE->click();
    EXPECT_EQ(host.count(), 0);
    EXPECT_TRUE(ui::isLoaded<FrmCE>());
    // The text has no slash at its end, so the run stopped before it took a cell, and the button
    // below is free for another try.
    EXPECT_EQ(w.MSgd1->textMatrix(1, 1), u"3小组23人预时05-12-08:30"_s);
    EXPECT_TRUE(w.CmdExcelCE->isEnabled());
}

TEST_F(BookletWindow, ABookletThatCannotBeWrittenIsNotAnnouncedButTheTimesAreStored) {
    seedMeet();
    addRows(u"赛次预时"_s, {{u"100米"_s, u"男甲"_s, u"预时05-12-08:30"_s}});
    start();
    FrmCE& w = open();
    FailingHost host;
    m_dialogs.expectMessage(bookletQuestion).answer(ui::msg::Yes);
    // Built from the two values FailingHost::save returns. The completion message is not expected
    // here, yet the window still stores its times and closes.
    m_dialogs.expectMessage(u"无法写入文件：秩序册.xlsx\n磁盘已满"_s);
    w.CmdExcelCE->click();
    testsupport::settleEvents();
    EXPECT_FALSE(host.buttonsEnabled);
    EXPECT_FALSE(ui::isLoaded<FrmCE>());
    EXPECT_EQ(storedTimes().first(), u"100米|男甲|预时05-12-08:30"_s);
}

TEST_F(BookletWindow, TheBookletFileReadsBackWithItsTabsAlignmentAndLines) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    seedMeet();
    addRows(u"赛次预时"_s,
            {{u"100米"_s, u"男甲"_s, u"预时05-12-08:30"_s}, {u"跳远"_s, u"男甲"_s, u"预时05-12-09:00"_s}});
    start();
    FrmCE& w = open();
    w.Text1->setText(u"秩序册"_s);
    w.Text2->setText(u"体育组"_s);
    m_dialogs.expectMessage(bookletQuestion).answer(ui::msg::Yes);
    m_dialogs.expectMessage(bookletDone);
    w.CmdExcelCE->click();
    testsupport::settleEvents();
    ASSERT_EQ(m_desktop.openedFiles().size(), 1);
    const QString path = m_desktop.openedFiles().first();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(u"秩序册"_s)) << path.toStdString();
    static const QString script = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("tabs", "|".join(wb.sheetnames))
print("hidden", "|".join(s.title for s in wb.worksheets if s.sheet_state == "hidden"))
print("cover", wb["封面"]["B3"].value, wb["封面"]["C22"].value, wb["封面"]["C26"].value)
for name, ref in (("总目录", "B3"), ("径赛目录", "B3"), ("田赛目录", "B3"), ("比赛日程", "B5"), ("径赛内容", "B4")):
    c = wb[name][ref]
    print(name, ref, c.value, c.alignment.horizontal, c.alignment.vertical)
)PY"_s;
    // Text4 was left empty, so 比赛地点： stands with nothing behind it. Cell B5 of the schedule is its
    // second entry, by the rule of row 2n + 1.
    EXPECT_EQ(testsupport::runPython(script, path).toStdString(),
              "tabs 比赛日程|田赛内容|田赛目录|径赛内容|径赛目录|总目录|封面|Sheet1|Sheet2|Sheet3\n"
              "hidden Sheet1|Sheet2|Sheet3\n"
              "cover 秩序册 举办单位：体育组 比赛地点：\n"
              "总目录 B3 1.100米/男甲/3小组23人预时05-12-08:30/ left center\n"
              "径赛目录 B3 1.100米/男甲/3小组23人预时05-12-08:30/ left center\n"
              "田赛目录 B3 1.跳远/男甲/12 人预时05-12-09:00/ left center\n"
              "比赛日程 B5 2.跳远/男甲/12 人初赛：05-12-09:00/ left center\n"
              "径赛内容 B4 张1 left center\n");
}

// A school meet as the desk sees it: 20 events (a combined event of hurdles and high jump among them), six
// groups, a dozen event groups timed. Pictures of the three pages and the booklet it writes, for people to
// look at.
TEST_F(BookletWindow, ShowsItsThreePagesOverARealisticMeet) {
    // The fixed seed gives the same meet in each run, so pictures from two runs can be compared.
    // Its 14 events and the 6 added below make the 20 rows that the grid is checked for.
    testsupport::MeetBuilder({.entries = 900, .units = 12, .events = 14, .groups = 6, .seed = 3})
        .write(m_folder.mainDatabase());
    for (const auto& [code, capacity] : {std::pair{u"4×100米"_s, u"8"_s},
                                         {u"4×400米"_s, u"8"_s},
                                         {u"掷实心球"_s, u"0"_s},
                                         {u"立定跳远"_s, u"0"_s},
                                         {u"400米栏"_s, u"0"_s},
                                         {u"二项"_s, u"0"_s}})
        addRows(u"项目"_s, {{code, vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), capacity}});
    // The remark lists the sub-events between percent signs: one run in heats and one field event.
    // The first gets a heat below and the second only entries, which gives both kinds of count,
    // 1小组6人 and 6 人.
    sql(u"update 项目 set 备注 = '%100米栏%跳高%' where 项目码 = '二项'"_s);
    addRows(u"预备进程"_s, {laneHeat(u"QN901"_s, u"二项%100米栏"_s, u"甲组女子"_s, names(u"林"_s, 6))});
    std::vector<Row> heptathletes;
    for (int i = 1; i <= 6; ++i)
        heptathletes.push_back(
            {u"QX%1"_s.arg(i), u"林%1"_s.arg(i), u"女"_s, u"实验中学"_s, u"甲组女子"_s, u"二项%跳高"_s});
    addRows(u"运动员"_s, heptathletes);
    start();

    FrmCE& w = open();
    int timed = 0;
    // Row by row, alternating between the first two groups: lane, special and field event groups.
    for (int r = 1; r < w.MSgd1->rows() && timed < 12; ++r) {
        // Odd rows take the second group's column and even rows the first one's.
        const int c = 1 + r % 2;
        // A cell without a count has no athletes to time; skipping it does not use up one of the
        // twelve times.
        if (vb::trim(w.MSgd1->textMatrix(r, c)).isEmpty()) continue;
        // Five minutes apart: the twelve times run from 08:00 to 08:55, so the minute always stays
        // below 60.
        const QString minute = twoDigitsOf(timed * 5);
        setTime(w, r, c, {u"05"_s, u"12"_s, u"08"_s, minute}, w.CmdWrite);
        // The cells numbered 0, 3, 6 and 9 get a final as well, so the pictures show cells with
        // and without one.
        if (timed % 3 == 0) setTime(w, r, c, {u"05"_s, u"13"_s, u"15"_s, minute}, w.Command4);
        ++timed;
    }
    // The loop also ends when the grid runs out of rows, so the full dozen has to be confirmed;
    // the contents check at the end depends on it.
    EXPECT_EQ(timed, 12);
    // The heading, the 20 events and the two sub-events, which stand last in rows 21 and 22.
    EXPECT_EQ(w.MSgd1->rows(), 1 + 20 + 2);
    EXPECT_EQ(w.MSgd1->textMatrix(21, 0), u"二项%100米栏"_s);
    EXPECT_EQ(w.MSgd1->textMatrix(21, 2), u" 1小组6人"_s);
    EXPECT_EQ(w.MSgd1->textMatrix(22, 2), u"6 人"_s);
    w.Text1->setText(u"2026年春季田径运动会秩序册"_s);
    w.Text2->setText(u"校体育组"_s);
    w.Text3->setText(u"2026年5月12日至13日"_s);
    w.Text4->setText(u"学校田径场"_s);
    w.show();
    w.MSgd1->setRow(1);
    w.MSgd1->setCol(1);
    for (int tab : {1, 2, 3}) {
        w.TabStrip1->setSelectedIndex(tab);
        testsupport::settleEvents();
        // The expected empty list means that nothing was found to object to in the page's looks.
        EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmCE"_s, u"frmce-%1.png"_s.arg(tab)),
                  QStringList());
    }
    w.TabStrip1->setSelectedIndex(1);
    EXPECT_FALSE(w.FramML->isHidden());

    testsupport::RecordingWorkbookHost host;
    m_dialogs.expectMessage(bookletQuestion).answer(ui::msg::Yes);
    m_dialogs.expectMessage(bookletDone);
    w.CmdExcelCE->click();
    testsupport::settleEvents();
    ASSERT_EQ(host.count(), 1);
    // Row 25 is 2 * 12 + 1, the place of the twelfth entry, so all the timed event groups reached
    // the contents.
    EXPECT_EQ(host.last().findSheet(u"总目录"_s)->valueAt(25, 2).isMissing(), false);
    // The workbook is kept for people to open only when a folder for pictures is set; otherwise
    // the test leaves no booklet behind.
    if (!testsupport::screenshotFolder().isEmpty())
        excel::writeXlsx(host.last(), QDir(testsupport::screenshotFolder()).filePath(u"秩序册.xlsx"_s));
}

} // namespace
