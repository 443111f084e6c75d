/*
 * Drives the windows that write record sheets: the field-event window FrmTSaiBiao, the print
 * button of the check-in window FrmJLB and the blank-sheet items of the main menu. A test puts
 * rows into 项目, 分组 and 运动员, fills the grid, presses a sheet button and then reads the workbook
 * that m_books recorded. The message boxes a click will bring up have to be queued on m_dialogs
 * beforehand, since the handler meets them inside the click. The last tests save the workbooks and
 * read them back with openpyxl.
 */
#include "app/FrmChair.h"
#include "app/Program.h"
#include "checkin/FrmJLB.h"
#include "db/TableAthletes.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetFilters.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Handler.h"
#include "platform/ui/WorkbookDialogs.h"
#include "recordsheets/FrmTSaiBiao.h"
#include "recordsheets/RecordSheet.h"
#include "recordsheets/SpHeatSheets.h"
#include "setup/FrmXiang.h"
#include "support/GuiTestMain.h"
#include "support/ProgramTest.h"
#include "support/PythonReader.h"
#include "support/RecordingWorkbookHost.h"
#include "support/Screenshots.h"
#include "support/SetUpTables.h"
#include "support/WindowLooks.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

namespace col = db::athletes::col;
using Row = std::vector<vb::Variant>;

// A null name is stored as a database null, which the sheets treat as an athlete without a name;
// the other fields are stored as given.
struct Entry {
    QString id, name, unit, group, event;
};

// Base of the fixtures in this file: it fills the meet's tables, presses the buttons and reads
// back grid and workbooks. The table helpers add rows to what is there, so a second call extends
// the meet and does not replace it.
class RecordSheetWindow : public testsupport::ProgramTest {
protected:
    // 项目, which the meet lists read: codes with their 小组容量 (an empty text for a blank one).
    void events(const std::vector<std::pair<QString, QString>>& events) {
        // The capacity belongs in the fifth column; the three between it and the code are left
        // null.
        std::vector<Row> rows;
        for (const auto& [code, capacity] : events)
            rows.push_back({code, vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), capacity});
        addRows(u"项目"_s, rows);
    }
    void groups(const QStringList& codes) {
        std::vector<Row> rows;
        for (const QString& c : codes)
            rows.push_back({c});
        addRows(u"分组"_s, rows);
    }
    void entries(const std::vector<Entry>& list) {
        // Each entry gets 男, even in a 女 group, so no expectation here may depend on the athlete's
        // sex.
        std::vector<Row> rows;
        for (const Entry& e : list)
            rows.push_back({e.id, e.name.isNull() ? vb::Variant::null() : vb::Variant(e.name), u"男"_s,
                            e.unit, e.group, e.event});
        addRows(u"运动员"_s, rows);
    }
    // Two field events and a race, two groups.
    void smallMeet() {
        // The capacity decides what the grid lists: 0 or blank means an event run without heats,
        // so 跳高 and 跳远 get a row, while 100米 with its 8 lanes gets none.
        events({{u"跳高"_s, u"0"_s}, {u"100米"_s, u"8"_s}, {u"跳远"_s, u""_s}});
        groups({u"男甲"_s, u"女甲"_s});
        entries({{u"001"_s, u"张三"_s, u"一中"_s, u"男甲"_s, u"跳高"_s},
                 {u"002"_s, u"李四"_s, u"二中"_s, u"男甲"_s, u"跳高"_s},
                 {u"003"_s, u"王五"_s, u"一中"_s, u"女甲"_s, u"跳远"_s},
                 {u"004"_s, u"赵六"_s, u"一中"_s, u"男甲"_s, u"100米"_s}});
    }

public:
    // Public because the run functions of the WrittenRuns cases are plain lambdas, not members,
    // and reach the buttons through it.
    FrmTSaiBiao& window() { return ui::form<FrmTSaiBiao>(); }

protected:
    void fill() { window().CmdShowTS->click(); }

    // The grid as lines "code | cell | cell …", rows 0 to the last.
    QStringList gridLines() {
        // Empty cells are kept in the join, so the heading line begins with " | " and a row
        // without athletes in its last group ends with one.
        QStringList lines;
        const ui::FlexGrid& g = *window().MSgd1;
        for (int r = 0; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.cols(); ++c)
                cells << g.textMatrix(r, c);
            lines << cells.join(u" | "_s);
        }
        return lines;
    }

    // The run of the all-sheets button, its three boxes answered OK.
    void runAll() {
        // Messages are expected in the order they are queued: the reminder comes first, then the
        // question whose answer decides whether anything is written.
        m_dialogs.expectMessage(recordsheets::closeOpenSheetsReminder);
        m_dialogs.expectMessage(recordsheets::allSheetsQuestion)
            .buttons(ui::MsgButtons::OKCancel)
            .answer(ui::msg::OK);
        window().CmdExl->click();
    }

    // The visible tabs of a finished workbook, left to right.
    static QStringList visibleTabs(const excel::Workbook& book) {
        // The new workbooks also hold the default sheets Sheet1 to Sheet3, which the runs hide;
        // skipping hidden sheets leaves the record sheets alone.
        QStringList tabs;
        for (int i = 0; i < book.sheetCount(); ++i)
            if (book.sheet(i).Visible()) tabs << book.sheet(i).Name();
        return tabs;
    }
    // The athletes' 号码 cells of a filled sheet, two rows each.
    static QStringList listedIds(const excel::Worksheet& sheet) {
        // Walks down from row 6 in steps of two until column 1, the running number, is empty. It
        // stops on the number and not on the 号码, so an athlete without a 号码 still counts, as an
        // empty text. Sheets with one row for an athlete, such as the long-distance one, cannot be
        // read with it.
        QStringList ids;
        for (int row = 6; !sheet.valueAt(row, 1).isEmpty(); row += 2)
            ids << sheet.valueAt(row, 2).text();
        return ids;
    }

    // Collects the workbook of each run in order: last() is the newest, and a count of 0 shows
    // that a refused or cancelled run made none.
    testsupport::RecordingWorkbookHost m_books;
};

// Before the first fill the grid has its bare 2 by 2 size. FieldGridFilled is kept in the
// recordsheets namespace and not in the window, so it is checked here as well.
TEST_F(RecordSheetWindow, ShowsItsGridAndButtonsAtTheirDesignPlaces) {
    FrmTSaiBiao& w = window();
    EXPECT_EQ(w.caption(), u"田赛运动员记录表"_s);
    EXPECT_EQ(w.CmdShowTS->text(), u"显示田赛项目组"_s);
    EXPECT_EQ(w.CmdExl->text(), u"输出全部记录表..."_s);
    EXPECT_EQ(w.Cmd1EXL->text(), u"输出跳高类记录表..."_s);
    EXPECT_EQ(w.Cmd2EXL->text(), u"输出非跳高类记录表..."_s);
    EXPECT_EQ(w.CmdClose->text(), u"关  闭"_s);
    EXPECT_EQ(w.MSgd1->rows(), 2);
    EXPECT_EQ(w.MSgd1->cols(), 2);
    EXPECT_FALSE(recordsheets::FieldGridFilled);
}

// Capacity 0, 8 and blank; a combined event of its own (ending in 项) and its sub-entries, one of them a
// sub-event the event list does not hold (capacity 0), one whose sub-event runs in lanes.
TEST_F(RecordSheetWindow, FillListsTheEventsRunWithoutHeatsAndTheirCountsPerGroup) {
    events({{u"跳高"_s, u"0"_s},
            {u"100米"_s, u"8"_s},
            {u"跳远"_s, u" "_s},
            {u"五项"_s, u"0"_s},
            {u"铅球"_s, u"0"_s}});
    groups({u"男甲"_s, u"女甲"_s});
    entries({{u"1"_s, u"甲"_s, u"一中"_s, u"男甲"_s, u"跳高"_s},
             {u"2"_s, u"乙"_s, u"一中"_s, u"男甲"_s, u"跳高"_s},
             {u"3"_s, u"丙"_s, u"一中"_s, u"女甲"_s, u"跳远"_s},
             {u"4"_s, u"丁"_s, u"一中"_s, u"男甲"_s, u"五项%跳高"_s},
             {u"4"_s, u"丁"_s, u"一中"_s, u"男甲"_s, u"五项%100米"_s},
             {u"4"_s, u"丁"_s, u"一中"_s, u"男甲"_s, u"五项%铁饼"_s},
             {u"5"_s, u"戊"_s, u"一中"_s, u"男甲"_s, u"五项%跳高"_s},
             {u"6"_s, QString(), u"一中"_s, u"女甲"_s, u"铅球"_s}});
    // An entry counts even when its name is null: the 铅球 row shows 1 人 for such an athlete.
    fill();
    EXPECT_TRUE(recordsheets::FieldGridFilled);
    // The grid has nine rows: the heading, one for each of the five events and one for each of the
    // three different sub-event codes. 100米, 五项 and 五项%100米 are left out, and the rows that do get
    // listed close up, so the three spare rows stand empty at the end.
    EXPECT_EQ(gridLines(), (QStringList{
                               u" | 男甲 | 女甲"_s,
                               u"跳高 | 2 人 | "_s,
                               u"跳远 |  | 1 人"_s,
                               u"铅球 |  | 1 人"_s,
                               u"五项%跳高 | 2 人 | "_s,
                               u"五项%铁饼 | 1 人 | "_s,
                               u" |  | "_s,
                               u" |  | "_s,
                               u" |  | "_s,
                           }));
}

// One way to make the fill stop: breakMeet empties a table, and message is the box that must
// follow. The message is held by pointer because the cases are built during static initialisation,
// when a QString defined in another source file may not be constructed yet; it is read once the
// test runs.
struct StopCase {
    const char* name;
    void (*breakMeet)(testsupport::ProgramTest& test);
    const QString* message;
};

// The case lambdas get a ProgramTest and are not members, so they cast to this class and run their
// statement through the public execute.
class FillStops : public RecordSheetWindow, public testing::WithParamInterface<StopCase> {
public:
    void execute(const QString& statement) { sql(statement); }
};

TEST_P(FillStops, LeaveGridAndFlagAsTheyWere) {
    smallMeet();
    fill();
    // Taken after a good fill, so that an untouched grid can be told from one that was cleared.
    // The stopped fill must also leave FieldGridFilled true.
    const QStringList before = gridLines();
    GetParam().breakMeet(*this);
    m_dialogs.expectMessage(*GetParam().message);
    fill();
    EXPECT_EQ(gridLines(), before);
    EXPECT_TRUE(recordsheets::FieldGridFilled);
}

INSTANTIATE_TEST_SUITE_P(
    RecordSheetWindow, FillStops,
    testing::Values(StopCase{"NoEntries",
                             [](testsupport::ProgramTest& test) {
                                 static_cast<FillStops&>(test).execute(u"delete from 运动员"_s);
                             },
                             &recordsheets::noEntriesMessage},
                    StopCase{"NoEventRows",
                             [](testsupport::ProgramTest& test) {
                                 static_cast<FillStops&>(test).execute(u"delete from 项目"_s);
                                 // The delete goes straight to the database, so the event window's
                                 // data control has to read its rows again before it shows none.
                                 ui::form<FrmXiang>().Adodc1->refresh();
                             },
                             &recordsheets::noEventRowsMessage},
                    StopCase{"NoGroups",
                             [](testsupport::ProgramTest& test) {
                                 static_cast<FillStops&>(test).execute(u"delete from 分组"_s);
                                 // Deleting the rows does not change a group list already read
                                 // into memory; it has to be read anew.
                                 testsupport::rereadMeetLists();
                             },
                             &recordsheets::noGroupsMessage}),
    [](const testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });

// The second fill counts from the table again: two entries and one added give 3 人, where adding to
// the old figures would give 5.
TEST_F(RecordSheetWindow, ASecondPressCountsTheEntriesAddedMeanwhile) {
    smallMeet();
    fill();
    EXPECT_EQ(gridLines().value(1), u"跳高 | 2 人 | "_s);
    entries({{u"009"_s, u"钱七"_s, u"三中"_s, u"男甲"_s, u"跳高"_s}});
    fill();
    EXPECT_EQ(gridLines().value(1), u"跳高 | 3 人 | "_s);
}

// All three buttons are tried before the first fill and again after the window was filled and
// closed: closing takes the permission back, although the table still holds the same entries. Each
// refusal uses up one expected message, so it is queued inside the loop.
TEST_F(RecordSheetWindow, SheetButtonsRefuseUntilTheGridIsFilledAgainAfterReopening) {
    smallMeet();
    for (QPushButton* b : {window().CmdExl, window().Cmd1EXL, window().Cmd2EXL}) {
        m_dialogs.expectMessage(recordsheets::gridNotFilledMessage);
        b->click();
    }
    fill();
    window().CmdClose->click();
    for (QPushButton* b : {window().CmdExl, window().Cmd1EXL, window().Cmd2EXL}) {
        m_dialogs.expectMessage(recordsheets::gridNotFilledMessage);
        b->click();
    }
    EXPECT_EQ(m_books.count(), 0);
}

// The reminder has already been shown when the question is cancelled, so both boxes are expected
// even though no workbook comes of it.
TEST_F(RecordSheetWindow, CancelAtTheQuestionWritesNothing) {
    smallMeet();
    fill();
    m_dialogs.expectMessage(recordsheets::closeOpenSheetsReminder);
    m_dialogs.expectMessage(recordsheets::allSheetsQuestion)
        .buttons(ui::MsgButtons::OKCancel)
        .answer(ui::msg::Cancel);
    window().CmdExl->click();
    EXPECT_EQ(m_books.count(), 0);
}

TEST_F(RecordSheetWindow, AllSheetsGiveEachGroupItsKindOfSheetInNameOrder) {
    events({{u"撑竿跳高"_s, u"0"_s}, {u"跳远"_s, u"0"_s}, {u"七项"_s, u"0"_s}});
    groups({u"男甲"_s});
    // The entries are stored with 002 before 001, so the order checked below can come from sorting
    // by name alone and not from the table.
    entries({{u"002"_s, u"王五"_s, u"一中"_s, u"男甲"_s, u"跳远"_s},
             {u"001"_s, u"李四"_s, u"一中"_s, u"男甲"_s, u"跳远"_s},
             {u"003"_s, u"张三"_s, u"一中"_s, u"男甲"_s, u"撑竿跳高"_s},
             {u"004"_s, u"赵六"_s, u"一中"_s, u"男甲"_s, u"七项%跳高"_s}});
    fill();
    runAll();
    ASSERT_EQ(m_books.count(), 1);
    const excel::Workbook& book = m_books.last();
    // Written row by row, each new tab in front of the last.
    EXPECT_EQ(visibleTabs(book), (QStringList{u"七项%跳高男甲"_s, u"跳远男甲"_s, u"撑竿跳高男甲"_s}));
    // The kind of sheet follows from 跳高 anywhere in the event code, so the pole vault and the
    // combined event's high jump both get the high-jump title, and 跳远 gets the general one. Row 1,
    // column 2 holds the title.
    EXPECT_EQ(book.findSheet(u"撑竿跳高男甲"_s)->valueAt(1, 2).text(), u"跳高成绩记录表"_s);
    EXPECT_EQ(book.findSheet(u"七项%跳高男甲"_s)->valueAt(1, 2).text(), u"跳高成绩记录表"_s);
    const excel::Worksheet& longJump = *book.findSheet(u"跳远男甲"_s);
    EXPECT_EQ(longJump.valueAt(1, 2).text(), u"田赛成绩记录表"_s);
    // 李四 before 王五 in pinyin order.
    EXPECT_EQ(listedIds(longJump), (QStringList{u"001  "_s, u"002  "_s}));
    // Column 3 holds the name, padded to four characters, as the 号码 in column 2 is padded to five.
    EXPECT_EQ(longJump.valueAt(6, 3).text(), u"李四  "_s);
}

TEST_F(RecordSheetWindow, ASubEventRowBelowTheEventCountGetsItsSheet) {
    events({{u"跳高"_s, u"0"_s}});
    groups({u"男甲"_s});
    entries({{u"001"_s, u"张三"_s, u"一中"_s, u"男甲"_s, u"跳高"_s},
             {u"002"_s, u"李四"_s, u"一中"_s, u"男甲"_s, u"十项%跳高"_s},
             {u"003"_s, u"王五"_s, u"一中"_s, u"男甲"_s, u"五项%跳高"_s}});
    fill();
    // The event list has one row, so 十项%跳高 and 五项%跳高 stand in grid rows 2 and 3, below that count.
    // A run that went through as many rows as there are events would miss both sheets.
    EXPECT_EQ(gridLines().value(3), u"五项%跳高 | 1 人"_s);
    m_dialogs.expectMessage(recordsheets::closeOpenSheetsReminder);
    window().Cmd1EXL->click();
    EXPECT_EQ(visibleTabs(m_books.last()),
              (QStringList{u"五项%跳高男甲"_s, u"十项%跳高男甲"_s, u"跳高男甲"_s}));
}

TEST_F(RecordSheetWindow, GroupsWhoseEntriesWentAreToldAndGetNoSheetWhateverTheButton) {
    smallMeet();
    fill();
    // Deleted after the fill, so the grid still shows 1 人 for 跳远 女甲 and the lack is noticed just
    // when the sheets are written. The high-jump button reports it too, although 跳远 is not one of
    // its events.
    sql(u"delete from 运动员 where 项目码 = '跳远'"_s);
    m_dialogs.expectMessage(recordsheets::closeOpenSheetsReminder);
    m_dialogs.expectMessage(u"提示：报名表内无 跳远 女甲 项目分组的运动员。"_s);
    window().Cmd1EXL->click();
    EXPECT_EQ(visibleTabs(m_books.last()), QStringList{u"跳高男甲"_s});
}

TEST_F(RecordSheetWindow, SingleKindSheetsCarryTheUnitAndFollowTheNameOrderTheAllSheetsRunLeft) {
    events({{u"跳高"_s, u"0"_s}, {u"铅球"_s, u"0"_s}});
    groups({u"男甲"_s});
    entries({{u"002"_s, u"王五"_s, u" 二中 "_s, u"男甲"_s, u"跳高"_s},
             {u"001"_s, u"李四"_s, u"一中"_s, u"男甲"_s, u"跳高"_s},
             {u"005"_s, u"王五"_s, u" 二中 "_s, u"男甲"_s, u"铅球"_s},
             {u"006"_s, QString(), u"一中"_s, u"男甲"_s, u"铅球"_s}});
    fill();
    m_dialogs.expectMessage(recordsheets::closeOpenSheetsReminder);
    window().Cmd1EXL->click();
    const excel::Worksheet& tableOrder = *m_books.last().findSheet(u"跳高男甲"_s);
    // Before any all-sheets run the athletes come in table order, 002 before 001.
    EXPECT_EQ(listedIds(tableOrder), (QStringList{u"002  "_s, u"001  "_s}));
    // The high-jump sheet trims the unit, stored here with a blank on either side; the six-attempt
    // sheet below keeps both blanks.
    EXPECT_EQ(tableOrder.valueAt(6, 4).text(), u"二中"_s);

    // The all-sheets run sorts the entries by name and leaves them sorted, so the same button now
    // lists 001 first. The order of these steps matters: with the all-sheets run first, the table
    // order could no longer be seen.
    runAll();
    m_dialogs.expectMessage(recordsheets::closeOpenSheetsReminder);
    window().Cmd1EXL->click();
    EXPECT_EQ(listedIds(*m_books.last().findSheet(u"跳高男甲"_s)), (QStringList{u"001  "_s, u"002  "_s}));

    // The six-attempt sheet keeps the unit as stored; the entry without a name leaves its slot empty.
    m_dialogs.expectMessage(recordsheets::closeOpenSheetsReminder);
    window().Cmd2EXL->click();
    const excel::Worksheet& shot = *m_books.last().findSheet(u"铅球男甲"_s);
    EXPECT_EQ(shot.valueAt(6, 4).text(), u" 二中 "_s);
    // The second athlete's rows begin at 6 + 2 = 8. The running number is printed even though the
    // slot itself stays empty.
    EXPECT_EQ(shot.valueAt(8, 1).text(), u"2"_s);
    EXPECT_TRUE(shot.valueAt(8, 2).isEmpty());
    EXPECT_EQ(visibleTabs(m_books.last()), QStringList{u"铅球男甲"_s});
}

// A click on another window's button arrives while the sheet run is handling events. A handler
// connected through ui::on must then wait, so that it cannot change the tables or the entries
// under the run.
TEST_F(RecordSheetWindow, AnotherWindowsHandlerWaitsUntilTheSheetRunHasEnded) {
    smallMeet();
    fill();
    QPushButton other;
    int runs = 0;
    bool duringTheRun = false;
    // CmdExl is disabled for as long as a run lasts, so its state at this moment tells whether the
    // handler came too early.
    ui::on(&other, &QPushButton::clicked, &other, [&] {
        ++runs;
        duringTheRun = !window().CmdExl->isEnabled();
    });
    // Clicked while the run lets the window repaint between its rows.
    QTimer::singleShot(0, &other, &QPushButton::click);
    runAll();
    // The held-back click is delivered from the event loop, so the loop must turn once more before
    // the handler's runs are counted. It must have run exactly once: held back, but neither lost
    // nor repeated.
    testsupport::settleEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(duringTheRun);
    EXPECT_EQ(m_books.count(), 1);
}

// The unit is 4 characters repeated 9000 times, 36000 in all, above the 32767 an Excel cell can
// hold. The refusal must cost that one cell and nothing more: the other cells of the sheet and the
// other sheets are written, and one message at the end names the sheet concerned.
TEST_F(RecordSheetWindow, ASheetWithACellTheWorkbookRefusesIsNamedAtTheEndAndTheRestIsWritten) {
    events({{u"铅球"_s, u"0"_s}, {u"跳远"_s, u"0"_s}});
    groups({u"男甲"_s});
    // A unit name longer than a cell holds, from an imported list.
    entries({{u"001"_s, u"张三"_s, u"第一中学"_s.repeated(9000), u"男甲"_s, u"铅球"_s},
             {u"002"_s, u"李四"_s, u"一中"_s, u"男甲"_s, u"跳远"_s}});
    fill();
    m_dialogs.expectMessage(recordsheets::closeOpenSheetsReminder);
    m_dialogs.expectMessage(u"以下记录表有内容未能写入，请检查后重新输出：\n铅球男甲"_s);
    window().Cmd2EXL->click();
    m_dialogs.verify();
    ASSERT_EQ(m_books.count(), 1);
    const excel::Worksheet& shot = *m_books.last().findSheet(u"铅球男甲"_s);
    EXPECT_EQ(shot.valueAt(6, 3).text(), u"张三  "_s) << "the rest of the sheet is written";
    // The refused cell stays empty; it does not receive a shortened unit.
    EXPECT_TRUE(shot.valueAt(6, 4).isEmpty());
    EXPECT_EQ(m_books.last().findSheet(u"跳远男甲"_s)->valueAt(6, 4).text(), u"一中"_s);
}

TEST_F(RecordSheetWindow, AGroupCodeWithAnApostropheListsExactlyItsOwnAthletes) {
    events({{u"跳远"_s, u"0"_s}});
    // The second group is exactly the part of the first before its apostrophe. If the quote ended
    // the criterion early, the sheet for O'少年 would list the athletes of O, so the two lists have
    // to stay apart.
    groups({u"O'少年"_s, u"O"_s});
    entries({{u"001"_s, u"张三"_s, u"一中"_s, u"O'少年"_s, u"跳远"_s},
             {u"002"_s, u"李四"_s, u"一中"_s, u"O"_s, u"跳远"_s},
             {u"003"_s, u"王五"_s, u"一中"_s, u"O"_s, u"跳远"_s}});
    fill();
    runAll();
    EXPECT_EQ(listedIds(*m_books.last().findSheet(u"跳远O'少年"_s)), QStringList{u"001  "_s});
    EXPECT_EQ(listedIds(*m_books.last().findSheet(u"跳远O"_s)), (QStringList{u"002  "_s, u"003  "_s}));
}

TEST_F(RecordSheetWindow, ASheetNameTheWorkbookRefusesKeepsItsOwnAndANullIdShowsNothing) {
    // The group code has 6 × 5 = 30 characters, and 跳远 in front makes 32, one more than the 31
    // Excel allows in a sheet name.
    const QString longGroup = u"少年男子甲组"_s.repeated(5);
    events({{u"跳远"_s, u"0"_s}});
    groups({longGroup});
    entries({{u"001"_s, u"张三"_s, u"一中"_s, longGroup, u"跳远"_s}});
    sql(u"update 运动员 set ID = null"_s);
    fill();
    runAll();
    // The added sheet follows Sheet1 to Sheet3, so the name it keeps is Sheet4. The full group
    // code still stands in its 组别 line, which has no such limit.
    const excel::Worksheet& sheet = *m_books.last().findSheet(u"Sheet4"_s);
    EXPECT_EQ(sheet.valueAt(4, 2).text(), u"组别："_s + longGroup);
    // The null 号码 leaves its cell empty, but the athlete is still listed by name.
    EXPECT_TRUE(sheet.valueAt(6, 2).isEmpty());
    EXPECT_EQ(sheet.valueAt(6, 3).text(), u"张三  "_s);
}

TEST_F(RecordSheetWindow, FilledOnARealisticMeetItShowsEveryEventGroupReadably) {
    events({{u"跳高"_s, u"0"_s},
            {u"跳远"_s, u"0"_s},
            {u"三级跳远"_s, u"0"_s},
            {u"撑竿跳高"_s, u"0"_s},
            {u"铅球"_s, u"0"_s},
            {u"铁饼"_s, u"0"_s},
            {u"标枪"_s, u"0"_s},
            {u"链球"_s, u"0"_s},
            {u"100米"_s, u"8"_s},
            {u"男子五项"_s, u"0"_s},
            {u"女子七项"_s, u"0"_s}});
    const QStringList groupCodes{u"少年男子甲组"_s, u"少年女子甲组"_s, u"少年男子乙组"_s,
                                 u"少年女子乙组"_s, u"青年男子"_s,     u"青年女子"_s};
    groups(groupCodes);
    std::vector<Entry> list;
    const QStringList fieldEvents{u"跳高"_s, u"跳远"_s, u"三级跳远"_s, u"撑竿跳高"_s,
                                  u"铅球"_s, u"铁饼"_s, u"标枪"_s,     u"链球"_s};
    // Runs on through both loops, so each entry has a 号码 of its own. The first loop gives each
    // group between 3 and 11 athletes in an event, since (g + e) % 9 lies between 0 and 8.
    int id = 0;
    for (int g = 0; g < groupCodes.size(); ++g)
        for (int e = 0; e < fieldEvents.size(); ++e)
            for (int k = 0; k < 3 + (g + e) % 9; ++k, ++id)
                list.push_back({QString::number(id).rightJustified(5, u'0'), u"选手%1"_s.arg(id), u"一中"_s,
                                groupCodes[g], fieldEvents[e]});
    for (const QString& sub :
         {u"男子五项%跳远"_s, u"男子五项%铅球"_s, u"女子七项%跳高"_s, u"女子七项%标枪"_s})
        for (int k = 0; k < 6; ++k, ++id)
            list.push_back({QString::number(id).rightJustified(5, u'0'), u"选手%1"_s.arg(id), u"一中"_s,
                            groupCodes[sub.startsWith(u"男"_s) ? 4 : 5], sub});
    entries(list);
    FrmTSaiBiao& w = window();
    w.show();
    fill();
    // Eleven events, four sub-event codes and the heading row. 100米 and the two combined events
    // themselves are not listed, so the eight field events fill rows 1 to 8 and the sub-events
    // begin at row 9, which puts 女子七项%跳高 in row 11.
    EXPECT_EQ(w.MSgd1->rows(), 11 + 4 + 1);
    EXPECT_EQ(gridLines().value(11), u"女子七项%跳高 |  |  |  |  |  | 6 人"_s);
    // Lets the pending repaints run before the picture is taken; an empty list from the check
    // means it has nothing to report.
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmTSaiBiao"_s, u"frmtsaibiao.png"_s), QStringList());
}

// ---- the record sheet of a special heat, from the check-in window ----

class SpecialHeatPrint : public RecordSheetWindow {
protected:
    // Heat 001SP mixes the cases a name lookup meets: 101 is entered in two events, 102 has blanks
    // around both code and name, and 103 and 104 have no entry. Heat 002sp differs in the case of
    // its ending, which makes it an ordinary heat.
    void SetUp() override {
        RecordSheetWindow::SetUp();
        events({{u"5000米"_s, u"24"_s}, {u"100米"_s, u"8"_s}});
        groups({u"男甲"_s});
        entries({{u"101"_s, u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s},
                 {u"101"_s, u"张三"_s, u"一中"_s, u"男甲"_s, u"5000米"_s},
                 {u"102"_s, u" 李四 "_s, u"二中"_s, u"男甲"_s, u"5000米"_s}});
        heat(u"001SP"_s, {u"101"_s, u" 102 "_s, u"103"_s, u"104"_s});
        heat(u"002sp"_s, {u"101"_s});
    }
    // Builds one row of 预备进程: number, event, group and round in the first four columns, then the
    // athletes' codes from the fifth on. The row has 44 columns, so at most 40 codes fit; unused
    // places stay null.
    void heat(const QString& number, const QStringList& codes) {
        Row r(44, vb::Variant::null());
        r[0] = number;
        r[1] = u"5000米"_s;
        r[2] = u"男甲"_s;
        r[3] = u"初赛"_s;
        for (int k = 0; k < codes.size(); ++k)
            r[static_cast<std::size_t>(4 + k)] = codes[k];
        addRows(u"预备进程"_s, {r});
    }
    FrmJLB& checkin() { return ui::form<FrmJLB>(); }
    // Finds the heats by the number in their first column and adds them to the grid's selection.
    // Earlier selections stay, so a test that needs a different row must clear the bookmarks
    // first.
    void select(const QStringList& numbers) {
        const ado::Recordset& heats = checkin().AdcM->recordset();
        for (int r = 0; r < heats.recordCount(); ++r)
            if (numbers.contains(heats.viewValue(r, 0).text()))
                checkin().DGdm->selBookmarks().add(heats.viewBookmark(r));
    }
    void print(const QString& answer) {
        m_dialogs.expectInput(recordsheets::kindPrompt).title(recordsheets::kindPromptTitle).answer(answer);
        checkin().CmdPrint->click();
    }
};

// The selection is checked before the kind is asked for: with no row, two rows or an ordinary heat
// the matching message appears and no input box is expected. 002sp is refused as a lane heat
// because the ending must be in capitals.
TEST_F(SpecialHeatPrint, RefusesNoRowSeveralRowsAndALaneHeat) {
    m_dialogs.expectMessage(recordsheets::noRowSelectedMessage);
    checkin().CmdPrint->click();
    select({u"001SP"_s, u"002sp"_s});
    m_dialogs.expectMessage(recordsheets::severalRowsSelectedMessage);
    checkin().CmdPrint->click();
    // Without this the first two rows would stay selected, and the next click would complain of
    // several rows again.
    checkin().DGdm->selBookmarks().clear();
    select({u"002sp"_s});
    m_dialogs.expectMessage(recordsheets::notSpecialHeatMessage);
    checkin().CmdPrint->click();
    EXPECT_EQ(m_books.count(), 0);
}

// An answer typed at the kind question and its outcome. With told set, the wrong-kind message must
// follow; without it and without a sheet, the print ends silently.
struct AnswerCase {
    const char* name;
    const char16_t* answer;
    const char16_t* sheet; // nullptr: no workbook
    bool told;
};

class SpecialHeatAnswers : public SpecialHeatPrint, public testing::WithParamInterface<AnswerCase> {};

// Just the exact texts 1 to 4 are taken: " 1", "12" and the full-width １ are told to be wrong and
// not read as 1. An empty answer ends without a message, as a cancel does.
TEST_P(SpecialHeatAnswers, OnlyOneToFourWriteASheet) {
    const AnswerCase& c = GetParam();
    select({u"001SP"_s});
    m_dialogs.expectInput(recordsheets::kindPrompt)
        .title(recordsheets::kindPromptTitle)
        .answer(QString::fromUtf16(c.answer));
    if (c.told) m_dialogs.expectMessage(recordsheets::wrongKindMessage);
    checkin().CmdPrint->click();
    if (!c.sheet) {
        EXPECT_EQ(m_books.count(), 0);
        return;
    }
    ASSERT_EQ(m_books.count(), 1);
    EXPECT_EQ(visibleTabs(m_books.last()), QStringList{QString::fromUtf16(c.sheet)});
}

INSTANTIATE_TEST_SUITE_P(
    RecordSheetWindow, SpecialHeatAnswers,
    testing::Values(AnswerCase{"LongDistance", u"1", u"长跑项目", false},
                    AnswerCase{"HighJump", u"2", u"跳高", false},
                    AnswerCase{"LongJump", u"3", u"跳远", false},
                    AnswerCase{"Throwing", u"4", u"投掷", false}, AnswerCase{"Empty", u"", nullptr, false},
                    AnswerCase{"Five", u"5", nullptr, true}, AnswerCase{"LeadingBlank", u" 1", nullptr, true},
                    AnswerCase{"TwoKinds", u"12", nullptr, true},
                    AnswerCase{"FullWidthOne", u"１", nullptr, true}),
    [](const testing::TestParamInfo<AnswerCase>& p) { return std::string(p.param.name); });

// No message is queued after the cancelled question, so a wrong-kind box here would be an
// unexpected one.
TEST_F(SpecialHeatPrint, CancelAtTheQuestionEndsQuietly) {
    select({u"001SP"_s});
    m_dialogs.expectInput(recordsheets::kindPrompt).cancel();
    checkin().CmdPrint->click();
    EXPECT_EQ(m_books.count(), 0);
}

// The entries window filtered to another group and an athlete added there but not saved: the names are
// found all the same, and its current row stays where it was.
TEST_F(SpecialHeatPrint, FindsNamesOverEveryEntryWithoutMovingTheEntriesWindow) {
    // This is the recordset the entries window itself works on, so a row added, a filter set or a
    // move made here is seen by the print as well.
    ado::Recordset& shared = meet::MeetData::current().entries();
    shared.addNew();
    shared.setValue(col::id, u"104"_s);
    shared.setValue(col::name, u"赵六"_s);
    shared.setValue(col::group, u"男甲"_s);
    shared.setValue(col::event, u"5000米"_s);
    shared.update();
    ado::FilterOn1(shared, col::group, u"女乙"_s);
    ASSERT_EQ(shared.recordCount(), 0);
    // Replaces the filter on the group and does not narrow it further; otherwise there would still
    // be no rows and no last one to move to.
    ado::FilterOn1(shared, col::event, u"5000米"_s);
    shared.moveLast();
    // Remembered to show at the end that looking up the names did not move the window's current
    // row.
    const ado::Bookmark current = shared.bookmark();

    select({u"001SP"_s});
    print(u"1"_s);
    const excel::Worksheet& sheet = *m_books.last().findSheet(u"长跑项目"_s);
    // The codes and names come out trimmed, so " 102 " finds its athlete. 103 has no entry and
    // keeps its 号码 without a name, 104 is found although not saved, and the fifth line is a free
    // slot.
    const QStringList expected[] = {{u"101"_s, u"张三"_s},
                                    {u"102"_s, u"李四"_s},
                                    {u"103"_s, u""_s},
                                    {u"104"_s, u"赵六"_s},
                                    {u""_s, u""_s}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(sheet.valueAt(6 + k, 2).text(), expected[k][0]) << k;
        EXPECT_EQ(sheet.valueAt(6 + k, 3).text(), expected[k][1]) << k;
    }
    // This sheet has one row for each athlete and 24 places, so the last number stands in row 6 +
    // 23 = 29.
    EXPECT_EQ(sheet.valueAt(29, 1).text(), u"24"_s);
    EXPECT_EQ(shared.bookmark(), current);
}

// ---- the blank sheets of the main window's menu ----

TEST_F(RecordSheetWindow, EachBlankSheetItemWritesItsSheetOnAnEmptyMeetIntoANewWorkbookEveryClick) {
    // No events, groups or entries are added first: the blank sheets must work on an empty meet.
    ASSERT_TRUE(program::Main());
    FrmChair& chair = *ui::loadedForm<FrmChair>();
    const std::pair<QAction*, QString> items[] = {
        {chair.mnuTou, u"投掷"_s}, {chair.mnuYuan, u"跳远"_s}, {chair.mnuGao, u"跳高"_s}};
    for (const auto& [item, name] : items) {
        item->trigger();
        item->trigger();
    }
    // Three items triggered twice make six workbooks, not three with two sheets each. Workbooks 0
    // and 1 belong to the first item, 2 and 3 to the second, 4 and 5 to the third, hence i / 2
    // below.
    ASSERT_EQ(m_books.count(), 6);
    for (int i = 0; i < 6; ++i) {
        const QString& name = items[i / 2].second;
        EXPECT_EQ(visibleTabs(m_books.book(i)), QStringList{name});
        // A blank sheet has its running numbers printed but no 号码.
        EXPECT_EQ(m_books.book(i).findSheet(name)->valueAt(6, 1).text(), u"1"_s);
        EXPECT_TRUE(m_books.book(i).findSheet(name)->valueAt(6, 2).isEmpty());
    }
}

// ---- each run's workbook as another reader sees it ----

// Per visible sheet: its name, merges, the frame's corner lines, column A's width against column AD's.
const QString readBack = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("hidden", "|".join(s.title for s in wb.worksheets if s.sheet_state == "hidden"))
for s in wb.worksheets:
    if s.sheet_state == "hidden":
        continue
    a5 = s["A5"]
    print(s.title, len(s.merged_cells.ranges), s["B1"].value, s["B1"].font.sz, a5.value, a5.border.left.style,
          a5.border.top.style, a5.border.right.style, s.sheet_view.selection[0].sqref)
)PY"_s;

// A way of producing one workbook and the exact text the readBack script prints for it: the hidden
// tabs, then for each visible sheet its name, number of merges, title, title size, first heading,
// that heading's left, top and right lines, and the selected range.
struct RunCase {
    const char* name;
    std::function<void(RecordSheetWindow&)> run;
    const char* expected;
};

// Gives the run functions public ways to press a button or print a special heat, as they are not
// members and get just a RecordSheetWindow, which they cast to this class.
class WrittenRuns : public RecordSheetWindow, public testing::WithParamInterface<RunCase> {
public:
    // One high jumper and two shot-putters, so the high-jump and the six-attempt buttons each have
    // something to write and the result blocks stand at different rows.
    void prepare() {
        events({{u"跳高"_s, u"0"_s}, {u"铅球"_s, u"0"_s}});
        groups({u"男甲"_s});
        entries({{u"001"_s, u"张三"_s, u"一中"_s, u"男甲"_s, u"跳高"_s},
                 {u"002"_s, u"李四"_s, u"一中"_s, u"男甲"_s, u"铅球"_s},
                 {u"003"_s, u"王五"_s, u"一中"_s, u"男甲"_s, u"铅球"_s}});
        fill();
    }
    // asked is true for the all-sheets button alone; the two single-kind buttons show the reminder
    // and then write without a question.
    void press(QPushButton* button, bool asked) {
        m_dialogs.expectMessage(recordsheets::closeOpenSheetsReminder);
        if (asked)
            m_dialogs.expectMessage(recordsheets::allSheetsQuestion)
                .buttons(ui::MsgButtons::OKCancel)
                .answer(ui::msg::OK);
        button->click();
    }
    void printSpecialHeat(const QString& kind) {
        m_dialogs.expectInput(recordsheets::kindPrompt).answer(kind);
        // Calls the printing function directly, without the check-in window, so the heat and the
        // names are handed over here. The second code is empty and has no name, a gap between two
        // athletes. showSaved passes the finished workbook on to where m_books records it.
        ui::DialogsAsking asking;
        ui::showSaved(recordsheets::printSpecialHeat({1, u"001SP"_s, {u"001"_s, u""_s, u"003"_s}},
                                                     {{u"001"_s, u"张三"_s}, {u"003"_s, u"王五"_s}}, asking));
    }
    const excel::Workbook& last() const { return m_books.last(); }
};

TEST_P(WrittenRuns, AreReadBackWithTheirSheetsMergesAndLines) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    prepare();
    GetParam().run(*this);
    // Makes sure there is exactly one workbook before last() is read.
    ASSERT_EQ(m_books.count(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"记录表.xlsx"_s);
    excel::writeXlsx(last(), path);
    EXPECT_EQ(testsupport::runPython(readBack, path).toStdString(), GetParam().expected);
    // Kept beside the screenshots for people to open.
    if (!testsupport::screenshotFolder().isEmpty())
        QFile::copy(path, QDir(testsupport::screenshotFolder())
                              .filePath(u"recordsheets-%1.xlsx"_s.arg(QString::fromUtf8(GetParam().name))));
}

// The merges show which layout was used: the six-attempt sheet has 1 for the title and 8 for each
// of its two athletes, 17 in all, and the unit column of the single-kind button adds one for each,
// 19. For the single high jumper the unit turns 51 into 52. The selected range is the result
// block, which moves down two rows with each athlete: 铅球 with two begins at row 13.
INSTANTIATE_TEST_SUITE_P(
    RecordSheetWindow, WrittenRuns,
    testing::Values(
        RunCase{"AllSheets",
                [](RecordSheetWindow& test) {
                    static_cast<WrittenRuns&>(test).press(test.window().CmdExl, true);
                },
                "hidden Sheet1|Sheet2|Sheet3\n"
                "铅球男甲 17 田赛成绩记录表 18.0 顺序 medium medium thin A13:H21\n"
                "跳高男甲 51 跳高成绩记录表 18.0 顺序 medium medium thin A12:O20\n"},
        RunCase{"HighJump",
                [](RecordSheetWindow& test) {
                    static_cast<WrittenRuns&>(test).press(test.window().Cmd1EXL, false);
                },
                "hidden Sheet1|Sheet2|Sheet3\n"
                "跳高男甲 52 跳高成绩记录表 18.0 顺序 medium medium thin A12:O20\n"},
        RunCase{"SixAttempt",
                [](RecordSheetWindow& test) {
                    static_cast<WrittenRuns&>(test).press(test.window().Cmd2EXL, false);
                },
                "hidden Sheet1|Sheet2|Sheet3\n"
                "铅球男甲 19 田赛成绩记录表 18.0 顺序 medium medium thin A13:H21\n"},
        RunCase{"SpecialHeatHighJump",
                [](RecordSheetWindow& test) { static_cast<WrittenRuns&>(test).printSpecialHeat(u"2"_s); },
                "hidden Sheet1|Sheet2|Sheet3\n"
                "跳高 212 跳高成绩记录表 18.0 顺序 medium medium thin A57:O65\n"},
        RunCase{"SpecialHeatLongDistance",
                [](RecordSheetWindow& test) { static_cast<WrittenRuns&>(test).printSpecialHeat(u"1"_s); },
                "hidden Sheet1|Sheet2|Sheet3\n"
                "长跑项目 1 长跑成绩记录表 18.0 顺序 medium medium thin A32:G40\n"},
        RunCase{"BlankThrowing",
                [](RecordSheetWindow&) {
                    // A blank sheet needs no meet data and brings up no box, so it is built
                    // straight from its layout. Its one merge is the title, since an athlete has a
                    // single row here.
                    ui::showSaved(recordsheets::BlankSheetFrame(recordsheets::throwingSheet()));
                },
                "hidden Sheet1|Sheet2|Sheet3\n"
                "投掷 1 投掷成绩记录表 18.0 顺序 medium medium thin A47:G55\n"}),
    [](const testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

} // namespace
