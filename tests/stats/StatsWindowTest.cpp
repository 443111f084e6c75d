// The statistics windows over a stored meet: when they count, what they refuse, what their buttons leave
// in the grid, and their sheets as another program reads them.

#include "db/TableAthletes.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Label.h"
#include "stats/FrmJX.h"
#include "stats/FrmRS.h"
#include "stats/FrmRsUnit.h"
#include "stats/FrmUZ.h"
#include "stats/FrmXiangZu.h"
#include "support/GuiTestMain.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/PythonReader.h"
#include "support/RecordingWorkbookHost.h"
#include "support/SetUpTables.h"
#include "support/WindowLooks.h"

#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

namespace col = db::athletes::col;

class StatsWindowTest : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        publish({u"一中"_s, u"二中"_s}, {u"男甲"_s, u"女甲"_s}, {u"100米"_s, u"跳远"_s});
    }

    void publish(const QStringList& units, const QStringList& groups, const QStringList& events) {
        testsupport::storeUnits(m_folder.mainDatabase(), units);
        testsupport::storeGroups(m_folder.mainDatabase(), groups);
        testsupport::storeEvents(m_folder.mainDatabase(), events);
    }

    void enter(const QString& unit, const QString& group, const QString& event, const QString& name) {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.athlete({{col::name, name}, {col::unit, unit}, {col::group, group}, {col::event, event}});
        rows.write();
    }

    void seedEntries() {
        enter(u"一中"_s, u"男甲"_s, u"100米"_s, u"张三"_s);
        enter(u"一中"_s, u"男甲"_s, u"跳远"_s, u"张三"_s);
        enter(u"一中 "_s, u"男甲"_s, u"100米"_s, u"李四"_s);
        enter(u"二中"_s, u"女甲"_s, u"跳远"_s, u"王芳"_s);
    }

    static QStringList lines(const ui::FlexGrid& grid) {
        QStringList out;
        for (int r = 0; r < grid.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.cols(); ++c)
                cells << grid.textMatrix(r, c);
            out << cells.join(u'|');
        }
        return out;
    }

    static void pick(ui::FlexGrid& grid, int row, int col) {
        grid.setRow(row);
        grid.setCol(col);
    }
};

// The main window loads the window hidden at start-up, before the day's entries are stored: it counts when
// it is shown, each time, from what is stored by then.
TEST_F(StatsWindowTest, EventsByGroupAreCountedEachTimeTheWindowIsShown) {
    FrmXiangZu& window = ui::form<FrmXiangZu>();
    seedEntries();
    window.show();
    EXPECT_EQ(lines(*window.MSgd1), (QStringList{u"|男甲|女甲|合计"_s, u"100米| 2| 0| 2"_s,
                                                 u"跳远| 1| 1| 2"_s, u"合计| 3| 1| 4"_s}));

    enter(u"二中"_s, u"女甲"_s, u"100米"_s, u"赵敏"_s);
    window.hide();
    window.show();
    EXPECT_EQ(lines(*window.MSgd1), (QStringList{u"|男甲|女甲|合计"_s, u"100米| 2| 1| 3"_s,
                                                 u"跳远| 1| 1| 2"_s, u"合计| 3| 2| 5"_s}));
}

TEST_F(StatsWindowTest, TheNamesBehindOneCountAndTheRefusalsOfEverythingElse) {
    seedEntries();
    FrmXiangZu& window = ui::form<FrmXiangZu>();
    window.show();
    ui::FlexGrid& grid = *window.MSgd1;

    pick(grid, 1, 1);
    m_dialogs.expectMessage(u"100米男甲 的名单为：.张三.李四"_s);
    window.CmdView_Click();

    grid.setRowSel(2);
    m_dialogs.expectMessage(u"一次只能浏览一个单元的名单！"_s);
    window.CmdView_Click();

    for (const auto& [row, col] : {std::pair{3, 1}, std::pair{1, 3}}) {
        pick(grid, row, col);
        m_dialogs.expectMessage(u"请重新选择单元！"_s);
        window.CmdView_Click();
    }
    pick(grid, 1, 2);
    m_dialogs.expectMessage(u"名单为空！"_s);
    window.CmdView_Click();

    window.CmdClear_Click();
    EXPECT_EQ(lines(grid), (QStringList{u"|男甲|女甲|合计"_s, u"100米|||"_s, u"跳远|||"_s, u"合计|||"_s}));
    pick(grid, 1, 1);
    m_dialogs.expectMessage(u"名单为空！"_s);
    window.CmdView_Click();
}

// The window keeps the names behind its counts, not the rows: an entry stored after it was shown is neither
// counted nor named until it is shown again.
TEST_F(StatsWindowTest, TheNamesBehindACountAreThoseCountedWhenTheWindowWasShown) {
    seedEntries();
    FrmXiangZu& window = ui::form<FrmXiangZu>();
    window.show();
    enter(u"二中"_s, u"男甲"_s, u"100米"_s, u"赵敏"_s);
    pick(*window.MSgd1, 1, 1);
    m_dialogs.expectMessage(u"100米男甲 的名单为：.张三.李四"_s);
    window.CmdView_Click();
    EXPECT_EQ(window.MSgd1->textMatrix(1, 1), u" 2"_s);

    window.hide();
    window.show();
    pick(*window.MSgd1, 1, 1);
    m_dialogs.expectMessage(u"100米男甲 的名单为：.张三.李四.赵敏"_s);
    window.CmdView_Click();
    EXPECT_EQ(window.MSgd1->textMatrix(1, 1), u" 3"_s);
}

// The names are those of the grid's own headings, whatever the lists became after the count.
TEST_F(StatsWindowTest, TheNamesFollowTheGridAsLaidOutWhenTheListsChangedAfterTheCount) {
    seedEntries();
    FrmXiangZu& window = ui::form<FrmXiangZu>();
    window.show();
    publish({u"一中"_s}, {u"女甲"_s}, {u"跳远"_s});
    pick(*window.MSgd1, 2, 2);
    m_dialogs.expectMessage(u"跳远女甲 的名单为：.王芳"_s);
    window.CmdView_Click();
}

TEST_F(StatsWindowTest, EventsByGroupWithoutGroupsTellsSoWhenShownAndKeepsTheDesignedGrid) {
    publish({u"一中"_s}, {}, {u"100米"_s});
    FrmXiangZu& window = ui::form<FrmXiangZu>(); // hidden, as at start-up: no box yet
    m_dialogs.verify();
    m_dialogs.expectMessage(u"提示：当前项目数或者分组数为零！"_s);
    window.show();
    m_dialogs.verify();
    window.hide();
    m_dialogs.expectMessage(u"提示：当前项目数或者分组数为零！"_s);
    window.show(); // said each time it is shown, as it counts each time
    EXPECT_EQ(window.MSgd1->rows(), 2);
    EXPECT_EQ(window.MSgd1->cols(), 2);
}

TEST_F(StatsWindowTest, UnitsAndEventsCountTheRowsReadAtLoadInAGridLaidOutFromTheListsOfTheMoment) {
    seedEntries();
    FrmRS& window = ui::form<FrmRS>();
    EXPECT_EQ(lines(*window.MSgd1), (QStringList{u"||100米|跳远|"_s, u"一中|男甲|||"_s, u"一中|女甲|||"_s,
                                                 u"二中|男甲|||"_s, u"二中|女甲|||"_s, u"||||"_s}));
    enter(u"二中"_s, u"男甲"_s, u"100米"_s, u"赵敏"_s); // stored after the load: not counted
    publish({u"一中"_s, u"二中"_s}, {u"男甲"_s, u"女甲"_s}, {u"100米"_s, u"跳远"_s, u"铅球"_s});
    window.Cmdtj_Click();
    EXPECT_EQ(lines(*window.MSgd1),
              (QStringList{u"||100米|跳远|铅球|合计"_s, u"一中|男甲| 2| 1|| 3"_s, u"一中|女甲|||| 0"_s,
                           u"二中|男甲|||| 0"_s, u"二中|女甲|| 1|| 1"_s, u"合计|| 2| 2| 0|4/4"_s}));
    EXPECT_EQ(window.MSgd1->mergeCells(), 3);
    EXPECT_TRUE(window.MSgd1->mergeCol(0));
}

TEST_F(StatsWindowTest, UnitsAndEventsRefuseEmptyListsAtLoadAndAtTheCount) {
    publish({u"一中"_s}, {u"男甲"_s}, {});
    m_dialogs.expectMessage(u"项目数为0！"_s);
    FrmRS& window = ui::form<FrmRS>();
    m_dialogs.expectMessage(u"项目数为0！"_s);
    window.Cmdtj_Click();
    publish({}, {u"男甲"_s}, {u"100米"_s});
    m_dialogs.expectMessage(u"单位数为0，不能统计。"_s);
    window.Cmdtj_Click();
    EXPECT_EQ(window.MSgd1->rows(), 2);
    EXPECT_EQ(window.MSgd1->cols(), 10);
}

TEST_F(StatsWindowTest, UnitsAndGroupsCountTheEntriesStoredAtEachPress) {
    seedEntries();
    enter(u"一中"_s, u"男甲"_s, u"五项全能%100米"_s, u"张三"_s);
    FrmUZ& window = ui::form<FrmUZ>();
    window.Cmdtongji_Click();
    EXPECT_EQ(lines(*window.MSgd1), (QStringList{u"|男甲|女甲|合计"_s, u"一中| 3| 0| 3"_s, u"二中| 0| 1| 1"_s,
                                                 u"合计| 3| 1| 4"_s}));
    enter(u"二中"_s, u"女甲"_s, u"100米"_s, u"赵敏"_s);
    window.Cmdtongji_Click();
    EXPECT_EQ(window.MSgd1->textMatrix(2, 2), u" 2"_s);

    publish({}, {u"男甲"_s}, {u"100米"_s});
    m_dialogs.expectMessage(u"提示：当前单位数或者分组数为零！"_s);
    window.Cmdtongji_Click();
    EXPECT_EQ(window.MSgd1->rows(), 4);
}

TEST_F(StatsWindowTest, MultipleEntriesCountsAtEachPressClearsAndOnlyHidesWhenClosed) {
    FrmJX& window = ui::form<FrmJX>();
    m_dialogs.expectMessage(u"报名表为空！"_s);
    window.Cmdtongji_Click();
    EXPECT_EQ(lines(*window.MSgd1), (QStringList{u"|100米|跳远"_s, u"100米||"_s, u"跳远||"_s}));

    seedEntries();
    window.Cmdtongji_Click();
    EXPECT_EQ(lines(*window.MSgd1), (QStringList{u"|100米|跳远"_s, u"100米| 2|"_s, u"跳远| 1| 2"_s}));
    EXPECT_TRUE(window.Cmdtongji->isEnabled());

    window.Cmd0_Click();
    EXPECT_EQ(lines(*window.MSgd1), (QStringList{u"|100米|跳远"_s, u"100米||"_s, u"跳远||"_s}));

    window.show();
    window.CmdClose_Click();
    EXPECT_TRUE(window.isLoaded());
    EXPECT_FALSE(window.isVisible());

    // Events added while the window stayed loaded: the count lays the grid out again.
    publish({u"一中"_s}, {u"男甲"_s}, {u"100米"_s, u"跳远"_s, u"铅球"_s});
    window.Cmdtongji_Click();
    EXPECT_EQ(window.MSgd1->rows(), 4);
    EXPECT_EQ(window.MSgd1->textMatrix(3, 3), u" 0"_s);
}

TEST_F(StatsWindowTest, AthletesPerUnitCountsNamesMergesUnitsAndChangesItsLabel) {
    seedEntries();
    enter(u"一中"_s, u"男甲"_s, u"4×100米接力"_s, u"周七"_s);
    FrmRsUnit& window = ui::form<FrmRsUnit>();
    EXPECT_EQ(window.Label1->text(), u"单位：人"_s);
    window.Cmdtj_Click();
    EXPECT_EQ(lines(*window.MSgd1),
              (QStringList{u"单位名称|单位人数|组码|分组人数|运动员"_s, u"一中| 2|男甲| 2|/李四/张三/"_s,
                           u"一中| 2|女甲| 0|/"_s, u"二中| 1|男甲| 0|/"_s, u"二中| 1|女甲| 1|/王芳/"_s,
                           u"合计| 3|| 3|"_s}));
    EXPECT_EQ(window.Label1->text(), u"单位：人;注意本统计人数未计算含'*'的接力赛项目!"_s);
    EXPECT_TRUE(window.MSgd1->mergeCol(0));
    EXPECT_TRUE(window.MSgd1->mergeCol(1));

    window.Cmd0_Click();
    EXPECT_EQ(window.MSgd1->textMatrix(1, 0), u"一中"_s);
    EXPECT_EQ(window.MSgd1->textMatrix(1, 2), QString());
    EXPECT_EQ(window.MSgd1->textMatrix(0, 4), u"运动员"_s);
    window.Cmdtj_Click();
    EXPECT_EQ(window.MSgd1->textMatrix(1, 2), u"男甲"_s);
}

// Centred with a medium frame for the unit-and-event table, left-aligned with thin lines for the
// athletes per unit, both read back from the saved files.
TEST_F(StatsWindowTest, TheCountSheetsAsASpreadsheetReadsThem) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "openpyxl missing";
    seedEntries();
    testsupport::RecordingWorkbookHost host;
    FrmRS& units = ui::form<FrmRS>();
    units.Cmdtj_Click();
    units.CmdEXCEL_Click();
    FrmRsUnit& athletes = ui::form<FrmRsUnit>();
    athletes.Cmdtj_Click();
    athletes.CmdEXCEL_Click();
    ASSERT_EQ(host.count(), 2);

    const QString script = uR"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
print(ws.title, ws.dimensions, [s.title for s in wb.worksheets if s.sheet_state == 'visible'])
for ref in ('A1', 'A3', 'B2', 'E6', 'F6'):
    c = ws[ref]
    print(ref, repr(c.value), c.alignment.horizontal, c.alignment.vertical, c.border.left.style, c.border.bottom.style)
print('columns', [(d.min, d.max, d.alignment.vertical) for d in ws.column_dimensions.values()][-1], ws.sheet_view.selection[0].sqref)
)"_s;
    QDir out(m_folder.path());
    excel::writeXlsx(host.book(0), out.filePath(u"units.xlsx"_s));
    excel::writeXlsx(host.book(1), out.filePath(u"athletes.xlsx"_s));
    EXPECT_EQ(testsupport::runPython(script, out.filePath(u"units.xlsx"_s)),
              uR"(单位项目运动员统计表 A1:E6 ['单位项目运动员统计表']
A1 None center center medium thin
A3 '一中' center center medium thin
B2 '男甲' center center thin thin
E6 '4/4' center center thin medium
F6 None None None None None
columns (1, 16384, 'center') A1:E6
)"_s);
    EXPECT_EQ(testsupport::runPython(script, out.filePath(u"athletes.xlsx"_s)),
              uR"(单位运动员统计表 A1:E6 ['单位运动员统计表']
A1 '单位名称' left center thin thin
A3 '一中' left center thin thin
B2 2 left center thin thin
E6 None left center thin thin
F6 None None None None None
columns (1, 16384, 'center') A1:E6
)"_s);
}

// Pictures of the windows after a count on a meet of 10 units, 6 groups and 20 events.
TEST_F(StatsWindowTest, TheCountWindowsOnARealisticMeet) {
    QStringList units, groups, events;
    for (int u = 1; u <= 10; ++u)
        units << u"第%1中学"_s.arg(u);
    units[1] = u"O'Neil学校"_s; // an apostrophe is a plain character of a unit's name
    groups = QStringList{u"少年男子甲组"_s, u"少年女子甲组"_s, u"少年男子乙组"_s,
                         u"少年女子乙组"_s, u"儿童男子组"_s,   u"儿童女子组"_s};
    const QStringList kinds{u"100米"_s,    u"200米"_s, u"400米"_s,    u"800米"_s,       u"1500米"_s,
                            u"跳远"_s,     u"跳高"_s,  u"三级跳远"_s, u"铅球"_s,        u"铁饼"_s,
                            u"标枪"_s,     u"60米"_s,  u"110米栏"_s,  u"100米栏"_s,     u"3000米"_s,
                            u"立定跳远"_s, u"垒球"_s,  u"实心球"_s,   u"4×100米接力"_s, u"4×400米接力"_s};
    events = kinds;
    publish(units, groups, events);
    testsupport::MeetRows rows(m_folder.mainDatabase());
    for (int i = 0; i < 600; ++i)
        rows.athlete({{col::name, u"运动员%1"_s.arg(i / 3)},
                      {col::unit, units.at(i % 10)},
                      {col::group, groups.at((i / 10) % 6)},
                      {col::event, events.at((i * 7) % 20)}});
    rows.write();

    const auto shoot = [](ui::Form& window, const QString& name) {
        window.show();
        testsupport::settleEvents();
        EXPECT_EQ(testsupport::keepLookedOverPicture(window, name, u"stats-"_s + name + u".png"_s),
                  QStringList());
        window.hide();
    };
    FrmRS& rs = ui::form<FrmRS>();
    rs.Cmdtj_Click();
    shoot(rs, u"FrmRS"_s);
    shoot(ui::form<FrmXiangZu>(), u"FrmXiangZu"_s);
    FrmUZ& uz = ui::form<FrmUZ>();
    uz.Cmdtongji_Click();
    shoot(uz, u"FrmUZ"_s);
    FrmJX& jx = ui::form<FrmJX>();
    jx.Cmdtongji_Click();
    shoot(jx, u"FrmJX"_s);
    FrmRsUnit& rsUnit = ui::form<FrmRsUnit>();
    rsUnit.Cmdtj_Click();
    shoot(rsUnit, u"FrmRsUnit"_s);
    EXPECT_EQ(rs.MSgd1->rows(), 62);
    EXPECT_EQ(rs.MSgd1->textMatrix(61, 22), u"600/600"_s);
    EXPECT_EQ(uz.MSgd1->textMatrix(2, 7), u" 60"_s);
    EXPECT_EQ(rsUnit.MSgd1->textMatrix(7, 1), u" 60"_s);
}

} // namespace
