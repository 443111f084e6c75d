/*
 * Drives the entries window as a user would, through its grid, pickers and menu handlers, and
 * checks the recordset, the database and the dialogs. Tests seed rows, open the window, script the
 * expected questions and then call a handler. Edits stay pending in the shared batch recordset
 * until a refresh, a confirmed close or a restore of the order saves them, so many tests compare
 * rs with stored(). A cell picker writes its value when it closes, which makes focus part of the
 * behaviour. The last tests cover the limits window, the exports and the electronic entries
 * window.
 */
#include "entries/FrmApply.h"
#include "db/TableAthletes.h"
#include "entries/EntryRows.h"
#include "entries/FrmBmCheck.h"
#include "exchange/FrmDaoRu.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GridPicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Runtime.h"
#include "scoring/frmBaoming.h"
#include "support/GuiTestMain.h"
#include "support/ProgramTest.h"
#include "support/RecordingWorkbookHost.h"
#include "support/Screenshots.h"
#include "support/SetUpTables.h"
#include "support/WindowLooks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using ui::msg::No;
using ui::msg::Yes;

namespace {

namespace col = db::athletes::col;
using Row = std::vector<vb::Variant>;

// Seeds a small meet before each test; the base class supplies the program folder, the scripted
// dialogs and the helpers that fill tables.
class FrmApplyTest : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // One unit name is blank and another has blanks around it: the window's unit list is
        // expected to drop the first and trim the second, leaving 一中 and 二中.
        addRows(u"单位"_s, {{u"一中"_s, u"01"_s}, {u"  "_s, u"02"_s}, {u" 二中 "_s, u"03"_s}});
        testsupport::storeEvents(m_folder.mainDatabase(), {u"100米"_s, u"跳高"_s, u"男子五项"_s});
        testsupport::storeGroups(m_folder.mainDatabase(), {u"甲组男子"_s, u"甲组女子"_s});
    }

    // Reads through a connection of its own, so pending changes in the window's recordset do not
    // show. A Null comes out as the empty text, not as a marker.
    QStringList stored(const QString& field) {
        ado::Connection connection(m_folder.mainDatabase());
        ado::Recordset rs;
        rs.open(u"运动员"_s, connection, ado::LockType::ReadOnly);
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(field).text();
        return out;
    }

    // Three entries with provisional IDs, in two units, two groups and three events. The third is
    // for the combined event, which the splitting test needs.
    void seedEntries() {
        addRows(u"运动员"_s, {{u"新1"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s},
                              {u"新2"_s, u"O'Neil"_s, u"女"_s, u"二中"_s, u"甲组女子"_s, u"跳高"_s},
                              {u"新3"_s, u"王五"_s, u"男"_s, u"二中"_s, u"甲组男子"_s, u"男子五项"_s}});
    }

    // Waits until the window is active, because the pickers close on a change of focus and an
    // inactive window gives no dependable focus.
    FrmApply& openWindow() {
        FrmApply& w = ui::form<FrmApply>();
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    static QStringList items(const ui::ComboBox& box) {
        QStringList out;
        for (int i = 0; i < box.listCount(); ++i)
            out << box.list(i);
        return out;
    }

    // Flattens the menus depth first, two blanks per level and a dash for a separator, so that a
    // single list comparison covers names, order and nesting.
    static QStringList menuTree(const QList<QAction*>& actions, const QString& indent = {}) {
        QStringList out;
        for (QAction* a : actions) {
            out << indent + (a->isSeparator() ? u"-"_s : a->text());
            if (a->menu()) out << menuTree(a->menu()->actions(), indent + u"  "_s);
        }
        return out;
    }

    testsupport::RecordingWorkbookHost m_host;
};

TEST_F(FrmApplyTest, LoadsTheEntriesWithTheirPickersCountAndMenuTree) {
    seedEntries();
    // Fetching the form loads it without showing it, so lists, count and menus must be ready
    // before the first show.
    FrmApply& w = ui::form<FrmApply>();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.caption(), u"报名"_s);
    EXPECT_EQ(w.Label1->caption(), u" 3"_s);
    EXPECT_EQ(w.Label3->caption(), u"人次"_s);
    EXPECT_EQ(items(*w.CmbSex), (QStringList{u"男"_s, u"女"_s}));
    EXPECT_EQ(items(*w.CmbUnit), (QStringList{u"一中"_s, u"二中"_s}));
    EXPECT_EQ(items(*w.CmbZu), (QStringList{u"甲组男子"_s, u"甲组女子"_s}));
    EXPECT_EQ(items(*w.CmbXiang), (QStringList{u"100米"_s, u"跳高"_s, u"男子五项"_s}));
    // The shared unit list has an empty entry at index 0, so its units count from 1; the picker
    // shows the names without that entry.
    EXPECT_EQ(meet::MeetData::current().lists().UnitList, (QStringList{QString(), u"一中"_s, u"二中"_s}));
    EXPECT_EQ(w.Adodc1->recordset().lockType(), ado::LockType::BatchOptimistic);
    // The columns after the event are hidden by a width of 0, not removed.
    for (int c = 0; c < w.DataGrid1->columnCount(); ++c)
        EXPECT_EQ(w.DataGrid1->columns(c).width() == 0, c > db::athletes::pos::event) << c;

    const QStringList expected{u"添加(&A)"_s,
                               u"删除(&D)"_s,
                               u"  全部"_s,
                               u"  指定行"_s,
                               u"导出(&O)"_s,
                               u"  报名表"_s,
                               u"  编码表"_s,
                               u"电子报名(&M)"_s,
                               u"自动编号(&H)"_s,
                               u"检查(&C)"_s,
                               u"  名额限制"_s,
                               u"  -"_s,
                               u"  运动员姓名"_s,
                               u"    有否同名及兼项校验"_s,
                               u"    -"_s,
                               u"    是否有空名"_s,
                               u"    按姓名排序"_s,
                               u"    恢复原序"_s,
                               u"  -"_s,
                               u"  单位"_s,
                               u"  项目"_s,
                               u"  分组"_s,
                               u"  ID"_s,
                               u"  -"_s,
                               u"  修正同名ID"_s,
                               u"  集体项目"_s,
                               u"寻找(&L)"_s,
                               u"  姓名"_s,
                               u"  编码"_s,
                               u"排序(&S)"_s,
                               u"  按单位分组项目"_s,
                               u"  按项目分组单位"_s,
                               u"  按分组项目单位"_s,
                               u"  按ID"_s,
                               u"  按姓名项目"_s,
                               u"  -"_s,
                               u"  恢复原序"_s,
                               u"全能项目"_s,
                               u"  拆分子项报名"_s,
                               u"  合并一项报名"_s,
                               u"刷新(&R)"_s,
                               u"确认并关闭(&E)"_s};
    EXPECT_EQ(menuTree(w.menuBar()->actions()), expected);
}

TEST_F(FrmApplyTest, APickerOpensOverItsCellAndWritesWhereItOpened) {
    seedEntries();
    FrmApply& w = openWindow();
    ado::Recordset& rs = w.Adodc1->recordset();
    // View row 1 is O'Neil of 二中, the row the picker must open on and write to.
    rs.moveToViewRow(1);
    for (int column : {0, 1}) {
        w.DataGrid1->setCol(column);
        w.DataGrid1_OpenPicker();
    }
    for (ui::ComboBox* box : {w.CmbSex, w.CmbUnit, w.CmbZu, w.CmbXiang})
        EXPECT_FALSE(box->isVisible()) << "the ID and name columns have no picker";

    w.DataGrid1->setCol(3);
    w.DataGrid1_OpenPicker();
    ASSERT_TRUE(w.CmbUnit->isVisible());
    EXPECT_EQ(w.CmbUnit->text(), u"二中"_s);
    // The picker is placed by adding the cell's offset within the grid to the grid's own position,
    // so both must be in the same pixel units.
    EXPECT_EQ(w.CmbUnit->x(), w.DataGrid1->x() + w.DataGrid1->columnLeftPx(3));
    EXPECT_EQ(w.CmbUnit->y(), w.DataGrid1->y() + w.DataGrid1->rowTopPx(1));
    w.CmbUnit->setText(u"一中"_s);
    rs.moveFirst(); // another window moves the shared recordset meanwhile
    // Taking the focus away closes the picker and writes its text. The current row is now row 0,
    // so the picker has to remember the row it opened on.
    w.Text1->setFocus();
    EXPECT_FALSE(w.CmbUnit->isVisible());
    rs.moveToViewRow(1);
    EXPECT_EQ(rs.value(col::unit).text(), u"一中"_s);
    rs.moveFirst();
    EXPECT_EQ(rs.value(col::unit).text(), u"一中"_s);
    EXPECT_EQ(stored(col::unit), (QStringList{u"一中"_s, u"二中"_s, u"二中"_s})) << "pending until committed";
}

TEST_F(FrmApplyTest, APickerStaysOpenWhileItsListDropsDownAndWritesThePickedItem) {
    seedEntries();
    FrmApply& w = openWindow();
    ado::Recordset& rs = w.Adodc1->recordset();
    rs.moveToViewRow(2);
    w.DataGrid1->setCol(3);
    w.DataGrid1_OpenPicker();
    // The drop-down list is a window of its own and takes the focus, a loss that must not count as
    // leaving the picker.
    w.CmbUnit->showPopup();
    testsupport::settleEvents();
    ASSERT_TRUE(w.CmbUnit->view()->isVisible());
    EXPECT_TRUE(w.CmbUnit->isVisible()) << "its own list does not close the picker";
    w.CmbUnit->view()->setCurrentIndex(w.CmbUnit->model()->index(0, 0));
    // Return closes the list only. The picker itself stays, and its value reaches the recordset
    // when the focus moves on to Text1.
    QTest::keyClick(w.CmbUnit->view(), Qt::Key_Return);
    testsupport::settleEvents();
    EXPECT_FALSE(w.CmbUnit->view()->isVisible());
    EXPECT_TRUE(w.CmbUnit->isVisible());
    w.Text1->setFocus();
    EXPECT_FALSE(w.CmbUnit->isVisible());
    rs.moveToViewRow(2);
    EXPECT_EQ(rs.value(col::unit).text(), u"一中"_s);
}

// The road of the notice: double-click a cell, pick, click elsewhere in the grid.
TEST_F(FrmApplyTest, DoubleClickingACellOpensItsPickerAndClickingAwayWritesIt) {
    seedEntries();
    FrmApply& w = openWindow();
    testsupport::settleEvents();
    QTableView* view = w.DataGrid1->view();
    // Gives a cell's centre in viewport coordinates, the ones the simulated mouse events on the
    // viewport expect.
    const auto centreOf = [&](int row, int column) {
        return view->visualRect(view->model()->index(row, column)).center();
    };
    // A real double-click is preceded by a plain click, which makes the cell current before the
    // picker opens.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(2, 4));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centreOf(2, 4));
    testsupport::settleEvents();
    ASSERT_TRUE(w.CmbZu->isVisible());
    EXPECT_EQ(w.CmbZu->text(), u"甲组男子"_s);
    EXPECT_TRUE(
        w.CmbZu->rect().contains(w.CmbZu->mapFromGlobal(view->viewport()->mapToGlobal(centreOf(2, 4)))))
        << "it lies over the cell it edits";
    // The viewport lies inside the grid, below its header, so the point is mapped to the grid
    // first and then turned from pixels into twips.
    EXPECT_EQ(w.gridMouseY(), ui::pxToTwipsY(view->viewport()->mapTo(w.DataGrid1, centreOf(2, 4)).y()))
        << "where the mouse button was let go, in twips within the grid";
    // Index 1 is 甲组女子. The click on another row below moves the current row, yet the value belongs
    // in row 2 and row 0 must keep its group.
    w.CmbZu->setListIndex(1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(0, 1));
    testsupport::settleEvents();
    EXPECT_FALSE(w.CmbZu->isVisible());
    ado::Recordset& rs = w.Adodc1->recordset();
    EXPECT_EQ(rs.viewValue(2, rs.fieldIndex(col::group)).text(), u"甲组女子"_s);
    EXPECT_EQ(rs.viewValue(0, rs.fieldIndex(col::group)).text(), u"甲组男子"_s);
}

TEST_F(FrmApplyTest, APickerOverAnEmptyTableNeitherReadsNorWritesACell) {
    FrmApply& w = openWindow();
    // Text set beforehand shows whether opening the picker overwrites it; with no row there is
    // nothing to replace it.
    w.CmbZu->setText(u"甲组女子"_s);
    w.DataGrid1->setCol(4);
    w.DataGrid1_OpenPicker();
    ASSERT_TRUE(w.CmbZu->isVisible());
    EXPECT_EQ(w.CmbZu->text(), u"甲组女子"_s) << "no cell to take its text from";
    EXPECT_GE(w.CmbZu->y(), w.DataGrid1->y()) << "it opens within the grid";
    w.Text1->setFocus();
    EXPECT_FALSE(w.CmbZu->isVisible());
    EXPECT_EQ(w.Adodc1->recordset().recordCount(), 0);
    EXPECT_FALSE(w.Adodc1->recordset().hasPendingChanges());
}

TEST_F(FrmApplyTest, AddDeleteAndFindTalkAsTheUserExpects) {
    seedEntries();
    FrmApply& w = openWindow();
    ado::Recordset& rs = w.Adodc1->recordset();

    // The answer 101 is over the limit: the window reports it and adds nothing, which the count of
    // five after the next call confirms.
    m_dialogs.expectInput(u"可一次添加多行报名，请输入你需要的行数，默认值为 1 行！"_s)
        .title(u"添加报名行"_s)
        .answer(u"101"_s);
    m_dialogs.expectMessage(u"行数不合理或太多，请重输！"_s);
    w.mnuAdd_Click();
    m_dialogs.expectInput().answer(u"2"_s);
    w.mnuAdd_Click();
    EXPECT_EQ(rs.recordCount(), 5);
    // The seeded IDs go up to 新3, so the two new rows are 新4 and 新5, and the last one is current.
    EXPECT_EQ(rs.value(col::id).text(), u"新5"_s);
    EXPECT_EQ(w.Label1->caption(), u" 3"_s) << "adding leaves the count until a refresh or a delete";

    // Picks 新5 and 新1, so five rows become three. The label shows 3 again, this time as a fresh
    // count after the deletion.
    w.DataGrid1->selBookmarks().add(rs.viewBookmark(4));
    w.DataGrid1->selBookmarks().add(rs.viewBookmark(0));
    m_dialogs.expectMessage(u"确认要删除所选的  2 行运动员吗?"_s).caption(u"Edit records"_s).answer(Yes);
    w.mnudelPart_Click();
    EXPECT_EQ(w.Label1->caption(), u" 3"_s);

    // The answer is trimmed before the search: the message names O'Neil without the blanks typed
    // around it.
    m_dialogs.expectInput(u"输入要寻找的运动员姓名:"_s).answer(u" O'Neil "_s);
    m_dialogs.expectMessage(u"O'Neil 已找到！"_s);
    w.mnuLookName_Click();
    EXPECT_EQ(rs.value(col::id).text(), u"新2"_s);
    m_dialogs.expectInput(u"输入要寻找的运动员编码:"_s).answer(u"新9"_s);
    m_dialogs.expectMessage(u"新9 没有找到！"_s);
    w.mnuLookID_Click();
    // A blank answer ends the search quietly, so no message is scripted for it.
    m_dialogs.expectInput(u"输入要寻找的运动员编码:"_s).answer(u"   "_s);
    w.mnuLookID_Click();

    // Deleting the whole table takes two confirmations, and a No to the second one leaves the
    // three rows in place.
    m_dialogs.expectMessage(u"确认删除全表所有报名运动员吗?"_s).answer(Yes);
    m_dialogs.expectMessage(u"确认删除全表所有报名运动员吗?请再确认一次."_s).answer(No);
    w.mnudelAll_Click();
    EXPECT_EQ(rs.recordCount(), 3);

    // Two rows added and two deleted wait unsaved: restoring the order asks, and No keeps them.
    m_dialogs.expectMessage(testsupport::contains(u"表内有尚未保存的修改"_s)).answer(No);
    w.mnuOX_Click();
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_TRUE(rs.hasPendingChanges());
    EXPECT_EQ(stored(col::id), (QStringList{u"新1"_s, u"新2"_s, u"新3"_s}));
}

TEST_F(FrmApplyTest, RestoringTheOrderWithChangesPendingSavesThemFirstOrKeepsEverything) {
    const QString question = u"表内有尚未保存的修改，恢复原序要重新打开报名表。先保存这些修改吗？"
                             u"（选“否”则不恢复原序，修改仍保留在表内）"_s;
    seedEntries();
    FrmApply& w = openWindow();
    ado::Recordset& rs = w.Adodc1->recordset();
    // A typed name, an added row and a sort.
    rs.moveFirst();
    // Three things are at stake when the recordset is reopened: an edited name, an added row and
    // the sort.
    rs.setValue(col::name, vb::Variant(u"张三丰"_s));
    m_dialogs.expectInput().answer(u"1"_s);
    w.mnuAdd_Click();
    rs.setValue(col::name, vb::Variant(u"赵六"_s));
    w.mnuXmX_Click();

    // Both menu items for restoring the order must ask the same question and, on No, touch neither
    // the changes nor the sort.
    for (void (FrmApply::*restore)() : {&FrmApply::mnuOX_Click, &FrmApply::mnuOldSort_Click}) {
        m_dialogs.expectMessage(question).buttons(ui::MsgButtons::YesNo).answer(No);
        (w.*restore)();
        EXPECT_TRUE(rs.hasPendingChanges());
        EXPECT_EQ(rs.recordCount(), 4);
        EXPECT_EQ(rs.sort(), entries::sortKey::byNameEvent) << "the sort stays too";
        EXPECT_EQ(stored(col::name), (QStringList{u"张三"_s, u"O'Neil"_s, u"王五"_s}));
    }

    // A save the database refuses: its reason is told and nothing is reopened.
    sql(u"create trigger refuse before insert on 运动员 "
        u"begin select raise(abort, '磁盘写入失败'); end"_s);
    m_dialogs.expectMessage(question).answer(Yes);
    m_dialogs.expectMessage(testsupport::contains(u"磁盘写入失败"_s));
    w.mnuOldSort_Click();
    EXPECT_TRUE(rs.hasPendingChanges());
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(stored(col::name), (QStringList{u"张三"_s, u"O'Neil"_s, u"王五"_s}));
    sql(u"drop trigger refuse"_s);

    m_dialogs.expectMessage(question).answer(Yes);
    w.mnuOX_Click();
    EXPECT_FALSE(rs.hasPendingChanges());
    EXPECT_EQ(rs.sort(), QString());
    // After the save the rows come back in stored order with the sort cleared, and the count takes
    // in the added entry.
    EXPECT_EQ(stored(col::name), (QStringList{u"张三丰"_s, u"O'Neil"_s, u"王五"_s, u"赵六"_s}));
    EXPECT_EQ(w.Label1->caption(), u" 4"_s);
    // Nothing pending: nothing is asked.
    w.mnuOX_Click();
    w.mnuOldSort_Click();
}

TEST_F(FrmApplyTest, AFailedCommitIsReportedKeepsEverythingPendingAndKeepsTheWindowOpen) {
    seedEntries();
    FrmApply& w = openWindow();
    ado::Recordset& rs = w.Adodc1->recordset();
    rs.moveFirst();
    rs.setValue(col::name, vb::Variant(u"张三丰"_s));
    m_dialogs.expectInput().answer(u"2"_s);
    w.mnuAdd_Click();
    // The last added row, 新5, gets the name the trigger refuses; 新4 keeps a Null name, which
    // stored() later shows as the empty text.
    rs.setValue(col::name, vb::Variant(u"坏"_s));
    sql(u"create trigger refuse before insert on 运动员 when new.姓名 = '坏' "
        u"begin select raise(abort, '磁盘写入失败'); end"_s);

    m_dialogs.expectMessage(testsupport::contains(u"磁盘写入失败"_s));
    // A refresh commits the batch, so it meets the refusal first. The close below fails for the
    // same reason and has to leave the window open.
    w.MnuReset_Click();
    EXPECT_TRUE(rs.hasPendingChanges());
    EXPECT_EQ(stored(col::name), (QStringList{u"张三"_s, u"O'Neil"_s, u"王五"_s}));

    m_dialogs.expectMessage(testsupport::contains(u"磁盘写入失败"_s));
    w.mnuExit_Click();
    EXPECT_TRUE(w.isVisible()) << "nothing was committed: the window stays";
    EXPECT_TRUE(ui::isLoaded<frmBaoming>()) << "the results window is loaded again";

    sql(u"drop trigger refuse"_s);
    // The same close succeeds once the trigger is gone, and the changes left pending by two failed
    // commits are all written.
    w.mnuExit_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stored(col::name), (QStringList{u"张三丰"_s, u"O'Neil"_s, u"王五"_s, u""_s, u"坏"_s}));
    EXPECT_EQ(w.Label1->caption(), u" 5"_s);
}

// A name typed into the grid is stored as every road reads a name: 王芳 of 100米 and 王芳 typed with a
// full-width space after it for 跳高 are one pupil, in the results window's grid over the same entries too.
// A text of nothing visible is refused, the cell keeping its name; a cell emptied stays empty, for the
// name checks to find.
TEST_F(FrmApplyTest, ANameTypedIntoTheGridIsStoredAsEveryRoadReadsIt) {
    const auto entry = [](const QString& id, const vb::Variant& name, const QString& event) {
        return Row{id, name, u"女"_s, u"一中"_s, u"甲组女子"_s, event};
    };
    addRows(u"运动员"_s,
            {entry(u"新1"_s, u"王芳"_s, u"100米"_s), entry(u"新2"_s, vb::Variant::null(), u"跳高"_s),
             entry(u"新3"_s, u"李　四"_s, u"100米"_s), entry(u"新4"_s, u"赵六"_s, u"跳高"_s)});
    FrmApply& w = openWindow();
    const ado::Recordset& rs = w.Adodc1->recordset();
    const int name = db::athletes::pos::name;
    // writeCell takes the road of a typed cell and returns whether the text was accepted.
    EXPECT_TRUE(w.DataGrid1->writeCell(rs.viewBookmark(1), name, u"王芳　"_s));
    for (const QString& none : {u"ㅤ"_s, u"⠀ "_s, u" ​️"_s}) {
        // The message is scripted anew for each text, since each refusal is told to the user
        // separately.
        m_dialogs.expectMessage(u"运动员姓名不能只有空格或不可见字符！"_s);
        EXPECT_FALSE(w.DataGrid1->writeCell(rs.viewBookmark(0), name, none));
    }
    EXPECT_TRUE(w.DataGrid1->writeCell(rs.viewBookmark(3), name, QString()));
    // The results window's grid works on the same recordset, so a bookmark taken from rs is valid
    // there, and the commit below writes this edit too.
    EXPECT_TRUE(ui::form<frmBaoming>().DataGrid1->writeCell(rs.viewBookmark(2), name, u"李四️"_s));
    w.MnuReset_Click();
    EXPECT_EQ(stored(col::name), (QStringList{u"王芳"_s, u"王芳"_s, u"李四"_s, QString()}));
}

TEST_F(FrmApplyTest, TheCloseBoxHidesTheWindowAndKeepsEveryPendingChange) {
    seedEntries();
    FrmApply& w = openWindow();
    ado::Recordset& rs = w.Adodc1->recordset();
    m_dialogs.expectInput().answer(u"2"_s);
    w.mnuAdd_Click();
    rs.moveFirst();
    w.DataGrid1->setCol(2);
    w.DataGrid1_OpenPicker();
    w.CmbSex->setText(u"女"_s);
    // The close box hides the form and does not unload it: the same object, its recordset and the
    // pending rows are there when it is fetched again.
    w.close();
    testsupport::settleEvents();
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(ui::isLoaded<FrmApply>());
    EXPECT_FALSE(w.CmbSex->isVisible()) << "the open picker wrote its cell and closed";
    EXPECT_EQ(&ui::form<FrmApply>(), &w);
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(rs.viewValue(0, rs.fieldIndex(col::sex)).text(), u"女"_s);
    EXPECT_EQ(stored(col::id).size(), 3) << "pending until a commit";
}

TEST_F(FrmApplyTest, ConfirmAndCloseWithAPickerOpenWritesItsValueFirst) {
    seedEntries();
    FrmApply& w = openWindow();
    w.Adodc1->recordset().moveFirst();
    w.DataGrid1->setCol(2);
    w.DataGrid1_OpenPicker();
    w.CmbSex->setText(u"女"_s);
    // The picker has to be written before the commit; in the other order the new sex would be left
    // pending behind a hidden window.
    w.mnuExit_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stored(col::sex).first(), u"女"_s);
}

TEST_F(FrmApplyTest, RefreshWithAPickerOpenCommitsWithoutItsValueUntilThePickerCloses) {
    seedEntries();
    FrmApply& w = openWindow();
    ado::Recordset& rs = w.Adodc1->recordset();
    rs.moveFirst();
    w.DataGrid1->setCol(2);
    w.DataGrid1_OpenPicker();
    w.CmbSex->setText(u"女"_s);
    // The handler is called directly and no focus moves, so the picker stays open. The commit
    // writes the old 男, and the 女 becomes a pending change only when the picker closes.
    w.MnuReset_Click();
    EXPECT_TRUE(w.CmbSex->isVisible());
    EXPECT_EQ(stored(col::sex).first(), u"男"_s);
    w.Text1->setFocus();
    EXPECT_FALSE(w.CmbSex->isVisible());
    rs.moveFirst();
    EXPECT_EQ(rs.value(col::sex).text(), u"女"_s);
    EXPECT_EQ(stored(col::sex).first(), u"男"_s) << "pending until the next commit";
}

TEST_F(FrmApplyTest, ConfirmAndCloseWhileAnotherWindowIsActiveStillWritesTheOpenPicker) {
    seedEntries();
    FrmApply& w = openWindow();
    w.Adodc1->recordset().moveFirst();
    w.DataGrid1->setCol(3);
    w.DataGrid1_OpenPicker();
    w.CmbUnit->setText(u"二中"_s);
    QWidget other;
    other.show();
    // The focus now lies in another window, so the close cannot count on a change of focus here to
    // write the picker.
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.mnuExit_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.CmbUnit->isVisible());
    EXPECT_EQ(stored(col::unit).first(), u"二中"_s);
}

TEST_F(FrmApplyTest, AfterEveryRowIsDeletedOnlyTheNamesRestoreAsksAndItWorksOnAnEmptyRecordset) {
    seedEntries();
    FrmApply& w = openWindow();
    ado::Recordset& rs = w.Adodc1->recordset();
    w.DataGrid1->selBookmarks().add(rs.viewBookmark(1));
    m_dialogs.expectMessage(u"确认要删除所选的  1 行运动员吗?"_s).answer(Yes);
    w.mnudelPart_Click();
    w.mnudelPart_Click(); // the deleted row is no longer picked: nothing is asked

    m_dialogs.expectMessage(u"确认删除全表所有报名运动员吗?"_s).answer(Yes);
    m_dialogs.expectMessage(u"确认删除全表所有报名运动员吗?请再确认一次."_s).answer(Yes);
    w.mnudelAll_Click();
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(w.Label1->caption(), u" 0"_s);

    // The table is already empty, yet the command still asks both times; the sort after it is
    // silent.
    m_dialogs.expectMessage(u"确认删除全表所有报名运动员吗?"_s).answer(Yes);
    m_dialogs.expectMessage(u"确认删除全表所有报名运动员吗?请再确认一次."_s).answer(Yes);
    w.mnudelAll_Click();
    w.mnuXMsort_Click();

    // Without rows this restore does nothing and asks nothing, although three deletions are
    // pending. The one in the names menu, called next, does ask.
    w.mnuOX_Click();
    EXPECT_EQ(rs.recordCount(), 0) << "the sort menu's restore needs rows";
    m_dialogs.expectMessage(testsupport::contains(u"表内有尚未保存的修改"_s)).answer(No);
    w.mnuOldSort_Click();
    EXPECT_EQ(rs.recordCount(), 0) << "the deletions stay pending";
    EXPECT_TRUE(rs.hasPendingChanges());
    EXPECT_EQ(stored(col::id).size(), 3);
    // Saving commits the deletions, so the reopened table is empty in the database as well.
    m_dialogs.expectMessage(testsupport::contains(u"表内有尚未保存的修改"_s)).answer(Yes);
    w.mnuOldSort_Click();
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(stored(col::id), QStringList());
    EXPECT_EQ(w.Label1->caption(), u" 0"_s);
}

TEST_F(FrmApplyTest, NumberingShowsTheCountsAndRefusesWithoutUnits) {
    seedEntries();
    FrmApply& w = openWindow();
    // The units are emptied after the window has loaded, and the numbering must count them as they
    // are now: 0 units, although the window started with two.
    testsupport::storeUnits(m_folder.mainDatabase(), {});
    m_dialogs.expectInput().answer(u"2"_s);
    // The counts are shown first, then the refusal; no ID may have changed, not even as a pending
    // edit.
    m_dialogs.expectMessage(u"系统当前设定的 单位数是:  0     运动员分组数是 :  2     比赛项目数是:   3"_s);
    m_dialogs.expectMessage(u"请确定单位数不少于一！"_s);
    w.mnuHAO_Click();
    EXPECT_EQ(stored(col::id), (QStringList{u"新1"_s, u"新2"_s, u"新3"_s}));
    EXPECT_FALSE(w.Adodc1->recordset().hasPendingChanges());
}

TEST_F(FrmApplyTest, NumberingAnEmptyTableSaysNothingAfterTheRule) {
    FrmApply& w = openWindow();
    // A valid rule on an empty table ends without any message. The second call shows that the
    // reply is checked before the rows are: the full-width digit is refused.
    m_dialogs.expectInput().answer(u"1"_s);
    w.mnuHAO_Click();
    m_dialogs.expectInput().answer(u"１"_s);
    m_dialogs.expectMessage(u"选择错误，只能输入1 或者 2！"_s);
    w.mnuHAO_Click();
}

TEST_F(FrmApplyTest, TheWholeNoticeFitsItsLabel) {
    FrmApply& w = openWindow();
    // Measures the wrapped text at the label's present width with an almost unlimited height, so
    // the result is the height the text needs. Font and room are read at each call, so the check
    // also holds after the resize below.
    const auto fits = [&] {
        const QRect room = w.Label2->contentsRect();
        const QRect needed =
            QFontMetrics(w.Label2->font())
                .boundingRect(QRect(0, 0, room.width(), 100000),
                              int(w.Label2->alignment()) | Qt::TextWordWrap, w.Label2->text());
        return needed.height() <= room.height();
    };
    EXPECT_TRUE(fits());
    // A smaller window gives the label less room.
    w.Label2->resize(w.Label2->width() * 3 / 4, w.Label2->height() * 3 / 4);
    EXPECT_TRUE(fits());
}

TEST_F(FrmApplyTest, NumberedAndSplitEntriesStayPendingUntilOneCommitWritesThemAll) {
    seedEntries();
    // The remark lists the parts of the combined event, separated by percent signs. It is changed
    // in the database behind the program's back, so the meet lists have to be read again before
    // the window opens.
    sql(u"update 项目 set 备注 = '%100米%跳远%铅球%跳高%400米%' where 项目码 = '男子五项'"_s);
    testsupport::rereadMeetLists();
    FrmApply& w = openWindow();
    ado::Recordset& rs = w.Adodc1->recordset();

    m_dialogs.expectInput(testsupport::contains(u"请选择下列编号规则"_s))
        .title(u"选定编号规则"_s)
        .answer(u" 1"_s);
    m_dialogs.expectMessage(u"选择错误，只能输入1 或者 2！"_s);
    w.mnuHAO_Click();
    m_dialogs.expectInput(testsupport::contains(u"规则2：4位数码"_s)).answer(u"1"_s);
    m_dialogs.expectMessage(u"系统当前设定的 单位数是:  2     运动员分组数是 :  2     比赛项目数是:   3"_s);
    w.mnuHAO_Click();
    QStringList numbered;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        numbered << rs.value(col::name).text() + u' ' + rs.value(col::unit).text() + u' ' +
                        rs.value(col::id).text();
    // Sorted, so the comparison does not depend on the row order the numbering leaves behind.
    numbered.sort();
    // An ID is the unit's code followed by a three-digit number within the unit: the two entries
    // of 二中, code 03, become 03001 and 03002.
    EXPECT_EQ(numbered, (QStringList{u"O'Neil 二中 03002"_s, u"张三 一中 01001"_s, u"王五 二中 03001"_s}));

    m_dialogs.expectMessage(testsupport::contains(u"该项操作将表内的全能项报名扩展出各相应子项报名"_s))
        .answer(Yes);
    m_dialogs.expectMessage(u"共完成  1 个全能项目的子项报名！"_s);
    w.mnuAddZiXiang_Click();
    // The one entry for the combined event gains five rows, one for each part: 3 + 5 = 8.
    EXPECT_EQ(rs.recordCount(), 8);
    EXPECT_TRUE(w.menuBar()->isEnabled()) << "the menus come back after the walk";

    // The results window sees the same pending rows through the shared recordset.
    EXPECT_EQ(ui::form<frmBaoming>().DataGrid1->recordset(), &rs);
    EXPECT_EQ(stored(col::id), (QStringList{u"新1"_s, u"新2"_s, u"新3"_s}));

    w.MnuReset_Click();
    EXPECT_EQ(stored(col::id).size(), 8);
    // 王五 keeps his ID through the split: his combined entry and its five parts all carry 03001.
    EXPECT_EQ(stored(col::id).count(u"03001"_s), 6);
    EXPECT_EQ(w.Label1->caption(), u" 8"_s);

    // The reverse step finds the five part entries and removes them, which leaves the three
    // original rows.
    m_dialogs.expectMessage(testsupport::contains(u"该项操作将删去表内的全能子项报名"_s)).answer(Yes);
    m_dialogs.expectMessage(u"共有  5 行全能子项，都删除吗？"_s).answer(Yes);
    m_dialogs.expectMessage(u"删除操作如果有异常出错，则关闭程序后重新运行即可！"_s);
    w.mnuCutZiXiang_Click();
    EXPECT_EQ(rs.recordCount(), 3);
}

// Answers every question Yes and notes whether any of the controls was usable at that moment.
class MenuProbe : public ui::Dialogs {
public:
    // Installing the probe replaces the scripted dialogs and returns them, and the destructor puts
    // them back. It must therefore live in a scope of its own, ended before scripted questions are
    // expected again.
    MenuProbe(std::initializer_list<QWidget*> controls, QString reply = {})
        : m_controls(controls), m_reply(std::move(reply)), m_previous(ui::Dialogs::install(this)) {}
    ~MenuProbe() override { ui::Dialogs::install(m_previous); }
    int msgBox(const QString&, ui::MsgButtons buttons, const QString&) override {
        // One usable control is enough to record true, so a false means that all the watched
        // controls were disabled when the box appeared.
        enabledWhileAsked << std::any_of(m_controls.cbegin(), m_controls.cend(),
                                         [](const QWidget* w) { return w->isEnabled(); });
        return buttons == ui::MsgButtons::YesNo ? ui::msg::Yes : ui::msg::OK;
    }
    // Input boxes get the fixed reply given at construction, which is empty unless set, and they
    // leave no mark in enabledWhileAsked.
    QString inputBox(const QString&, const QString&, const QString&, std::optional<int>) override {
        return m_reply;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<uint32_t> pickColour(uint32_t) override { return std::nullopt; }
    int pickItem(const QString&, const QStringList&, int, const QString&) override { return -1; }

    QList<bool> enabledWhileAsked;

private:
    QList<QWidget*> m_controls;
    QString m_reply;
    ui::Dialogs* m_previous;
};

TEST_F(FrmApplyTest, NoSecondOperationCanStartWhileACheckOrALimitWalks) {
    // One pupil with two entries whose sexes differ: enough to make the check put up two message
    // boxes, each a moment to look at the controls.
    addRows(u"运动员"_s, {{u"1"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s},
                          {u"1"_s, u"张三"_s, u"女"_s, u"一中"_s, u"甲组男子"_s, u"跳高"_s}});
    FrmApply& w = openWindow();
    {
        MenuProbe probe({w.menuBar(), w.DataGrid1});
        w.mnuChkFZ_Click();
        EXPECT_EQ(probe.enabledWhileAsked, (QList<bool>{false, false}));
    }
    // The controls must come back once the walk ends, or the window would stay locked.
    EXPECT_TRUE(w.menuBar()->isEnabled());
    EXPECT_TRUE(w.DataGrid1->isEnabled());

    w.mnuRS_Click();
    FrmBmCheck& limits = *ui::loadedForm<FrmBmCheck>();
    limits.Text1->setText(u"1"_s);
    {
        // The limits window starts this walk, so its own tabs and frame are watched along with the
        // menus of the entries window.
        MenuProbe probe({w.menuBar(), limits.TabStrip1, limits.Frame2});
        limits.CmdRsCheck->click();
        // The limit question and the closing message.
        EXPECT_EQ(probe.enabledWhileAsked, (QList<bool>{false, false}));
    }
    EXPECT_TRUE(w.menuBar()->isEnabled());
}

TEST_F(FrmApplyTest, LimitsWindowShowsOneFramePerTabAndClosesAfterACompleteWalk) {
    seedEntries();
    FrmApply& w = openWindow();
    w.mnuRS_Click();
    FrmBmCheck& limits = *ui::loadedForm<FrmBmCheck>();
    EXPECT_TRUE(limits.isVisible());
    EXPECT_EQ(limits.caption(), u"报名限制"_s);
    EXPECT_TRUE(limits.Option2->value());
    EXPECT_TRUE(limits.Frame1->isVisibleTo(&limits));
    EXPECT_FALSE(limits.Frame2->isVisibleTo(&limits));
    // Tabs count from 1. The loop ends on tab 3, which is why Frame3 is the visible one
    // afterwards.
    for (int tab = 1; tab <= 3; ++tab) {
        limits.TabStrip1->setSelectedIndex(tab);
        testsupport::settleEvents();
        EXPECT_EQ(
            testsupport::keepLookedOverPicture(limits, u"FrmBmCheck"_s, u"frmbmcheck-%1.png"_s.arg(tab)),
            QStringList());
    }
    EXPECT_TRUE(limits.Frame3->isVisibleTo(&limits));
    EXPECT_FALSE(limits.Frame1->isVisibleTo(&limits));

    // With this option there is nothing to check: the button only tells so, and the window stays
    // open for another choice.
    limits.Option1->setValue(true);
    m_dialogs.expectMessage(u"如果允许兼报其他项，则不需检查！"_s);
    limits.CmdQnCheck->click();
    EXPECT_TRUE(ui::isLoaded<FrmBmCheck>());

    // A limit of 1 is met, as the three seeded entries are for three different events. The walk
    // therefore runs to its end and closes the window.
    limits.Text1->setText(u"1"_s);
    m_dialogs.expectMessage(u"将按照最大人数 1 检查各项目分组，继续吗？"_s).answer(Yes);
    m_dialogs.expectMessage(u"检查完毕,除已提示外，未发现超限！"_s);
    limits.CmdRsCheck->click();
    testsupport::settleEvents();
    EXPECT_FALSE(ui::isLoaded<FrmBmCheck>());
    // The walk needs the rows of one event and group side by side, and its sort remains on the
    // shared recordset.
    EXPECT_EQ(w.Adodc1->recordset().sort(), u"项目码,组码,单位"_s);
}

TEST_F(FrmApplyTest, ExportsGoThroughTheMenu) {
    seedEntries();
    FrmApply& w = openWindow();
    // Only the entry list asks about the order; the code list exported next has a fixed one.
    m_dialogs.expectMessage(testsupport::contains(u"按单位排序吗"_s)).answer(Yes);
    w.mnuOut_Click();
    w.mnuBMB_Click();
    ASSERT_EQ(m_host.count(), 2);
    const excel::Worksheet* list = m_host.book(0).findSheet(u"报名表"_s);
    ASSERT_NE(list, nullptr);
    QStringList units;
    for (int r = 2; r <= 4; ++r)
        units << list->valueAt(r, 4).text();
    EXPECT_EQ(units, (QStringList{u"二中"_s, u"二中"_s, u"一中"_s})) << "by unit, 二 (er) before 一 (yi)";
    const excel::Worksheet* codes = m_host.book(1).findSheet(u"编码表"_s);
    ASSERT_NE(codes, nullptr);
    // 二中 comes first, with 王五 in column 1 and O'Neil in column 2; the provisional IDs are exported
    // as they stand.
    EXPECT_EQ(codes->valueAt(7, 1).text(), u"新3"_s);
    EXPECT_EQ(codes->valueAt(8, 2).text(), u"O'Neil/女"_s);
}

// The entries window as the user sees it: 30 entries and the unit picker open over a cell.
TEST_F(FrmApplyTest, ScreenshotWithThirtyEntriesAndAnOpenPicker) {
    const QStringList surnames{u"张"_s, u"王"_s, u"李"_s, u"赵"_s, u"刘"_s, u"陈"_s};
    const QStringList given{u"伟"_s, u"芳"_s, u"强"_s, u"敏"_s, u"静"_s};
    std::vector<Row> rows;
    for (int i = 0; i < 30; ++i) {
        const bool male = i % 2 == 0;
        // The ID joins 0, a unit digit from 1 to 3, and a running number of three digits: i = 4
        // gives 02005. For the same row i % 3 is 1, so its unit is 二中, the text the picker must
        // show below.
        rows.push_back({u"0"_s + QString::number(1 + i % 3) + vb::zeroPad(i + 1, 3),
                        surnames[i % 6] + given[i % 5], male ? u"男"_s : u"女"_s,
                        i % 3 ? u"二中"_s : u"一中"_s, male ? u"甲组男子"_s : u"甲组女子"_s,
                        i % 4 ? u"100米"_s : u"跳高"_s});
    }
    addRows(u"运动员"_s, rows);
    FrmApply& w = openWindow();
    testsupport::settleEvents();
    w.Adodc1->recordset().moveToViewRow(4);
    w.DataGrid1->setCol(3);
    testsupport::settleEvents();
    w.DataGrid1_OpenPicker();
    testsupport::settleEvents();
    EXPECT_TRUE(w.CmbUnit->isVisible());
    EXPECT_EQ(w.CmbUnit->text(), u"二中"_s);
    EXPECT_EQ(w.Label1->caption(), u" 30"_s);
    EXPECT_EQ(testsupport::lookOver(w, u"FrmApply"_s), QStringList());
    // Without a folder for pictures the test ends here; the checks on the window have already run.
    if (testsupport::screenshotFolder().isEmpty()) return;
    QPixmap shot = w.grab();
    // The drop-down list is a window of its own: it is drawn into the picture where it shows.
    w.CmbUnit->showPopup();
    testsupport::settleEvents();
    if (QWidget* popup = w.CmbUnit->view()->window(); popup && popup->isVisible()) {
        QPainter painter(&shot);
        // The popup's corner is mapped through screen coordinates into the window's, so the list
        // is painted where the user would see it.
        painter.drawPixmap(w.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    }
    testsupport::keepScreenshot(shot.toImage(), u"frmapply.png"_s);
}

} // namespace

TEST_F(FrmApplyTest, ElectronicEntriesOpenFromTheMenuAndCloseBackToTheEntries) {
    seedEntries();
    FrmApply& w = openWindow();
    w.mnuM_Click();
    FrmDaoRu& e = *ui::loadedForm<FrmDaoRu>();
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.caption(), u"电子报名"_s);
    // The entries window is hidden first, so finding it visible at the end shows that closing the
    // other window brought it back.
    w.hide();
    e.Command2->click();
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(w.isVisible());
}
