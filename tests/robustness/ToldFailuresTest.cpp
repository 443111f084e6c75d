// Steps that fail on the way and used to pass without a word: the user now hears what is missing, and
// nothing half-done is stored. A second program on a meet, a table that cannot be read, a row the database
// refuses, a value no workbook cell holds.

#include "app/FrmChair.h"
#include "app/Program.h"
#include "booklet/FrmCE.h"
#include "certificates/FrmtoAward.h"
#include "db/TableCertificateTemplates.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/shell/FileLock.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "setup/FrmUnit.h"
#include "support/GuiTestMain.h"
#include "support/ProgramTest.h"
#include "support/RecordingWorkbookHost.h"
#include "support/SqliteFile.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::contains;

namespace {

// Each test puts an obstacle in place first (a held lock, a trigger, a missing table, an
// impossible number), queues the dialogs it expects, and only then opens the window or presses the
// button. Afterwards it compares what the window still shows with what reached the database or the
// workbook.
class ToldFailures : public testsupport::ProgramTest {
protected:
    // Reads the database file itself, not a window's recordset, so a row that only the window
    // shows does not turn up here. The columns of a row come joined with a bar, as in 一中|01.
    QStringList stored(const QString& sql) const { return SqliteFile(m_folder.mainDatabase()).rows(sql); }
};

TEST_F(ToldFailures, AUnitAddedOrDeletedInAMeetAnotherProgramHoldsIsRefusedWithTheReasonAndNothingChanges) {
    addRows(u"单位"_s, {{u"一中"_s, u"01"_s}, {u"二中"_s, u"02"_s}});
    // Taken before Main, so the program finds the meet already held when it starts. The object
    // lives to the end of the test, so the add and the delete both meet the lock.
    shell::FileLock other(m_folder.mainDatabase());
    ASSERT_EQ(other.take(), shell::FileLock::State::Held);
    m_dialogs.expectMessage(contains(u"正被另一个主席台程序使用"_s));
    ASSERT_TRUE(program::Main());
    FrmUnit& units = ui::form<FrmUnit>();
    const QString reason = u"比赛数据库正被另一个主席台程序使用，本次只能查看比赛，所做的修改都不能保存。"_s;

    units.TxtName->setText(u"三中"_s);
    units.TxtDH->setText(u"03"_s);
    m_dialogs.expectMessage(u"单位未能添加：\n数据库错误："_s + reason);
    units.CmdAdd->click();
    m_dialogs.verify();
    EXPECT_EQ(units.Adodc1->recordset().recordCount(), 2) << "no row stands for the unit not stored";
    EXPECT_EQ(units.TxtName->text(), u"三中"_s) << "what was typed stays";

    // Both rows are marked and the question is answered Yes, so only the refusal can keep the
    // count at 2.
    ado::Recordset& rs = units.Adodc1->recordset();
    units.DataGrid1->selBookmarks().add(rs.viewBookmark(0));
    units.DataGrid1->selBookmarks().add(rs.viewBookmark(1));
    m_dialogs.expectMessage(contains(u"确认要删除所选的"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"单位未能删除：\n数据库错误："_s + reason);
    units.CmdDel->click();
    m_dialogs.verify();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(stored(u"select 单位名称, 代号 from 单位 order by rowid"_s),
              (QStringList{u"一中|01"_s, u"二中|02"_s}));
}

TEST_F(ToldFailures, AnUnitDeleteTheDatabaseRefusesHalfWayTakesBackEveryRowOfIt) {
    addRows(u"单位"_s, {{u"一中"_s, u"01"_s}, {u"二中"_s, u"02"_s}, {u"三中"_s, u"03"_s}});
    // ABORT undoes only the statement that raised it. 一中 comes before 二中 in the selection, so a
    // delete already done for it returns only if the whole operation is rolled back.
    sql(u"CREATE TRIGGER 拒绝 BEFORE DELETE ON 单位 WHEN OLD.单位名称 = '二中' "
        u"BEGIN SELECT RAISE(ABORT, '二中尚有报名'); END"_s);
    FrmUnit& units = ui::form<FrmUnit>();
    ado::Recordset& rs = units.Adodc1->recordset();
    for (int r = 0; r < 3; ++r)
        units.DataGrid1->selBookmarks().add(rs.viewBookmark(r));
    m_dialogs.expectMessage(contains(u"确认要删除所选的"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(contains(u"单位未能删除：\n"_s));
    units.CmdDel->click();
    m_dialogs.verify();
    EXPECT_EQ(stored(u"select 单位名称 from 单位 order by rowid"_s),
              (QStringList{u"一中"_s, u"二中"_s, u"三中"_s}))
        << "the row deleted before the refusal is back";
    // The window's rows must return as well as the stored ones, or the grid would show fewer units
    // than the meet has.
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST_F(ToldFailures, ANewCertificateTemplateTheDatabaseRefusesIsToldAndLeavesNoRow) {
    // Refuses every insert into the table, whatever the values. The trigger's text must reach the
    // user as the reason, which is why the message below is matched whole.
    sql(u"CREATE TRIGGER 拒绝 BEFORE INSERT ON 奖证模版表 BEGIN SELECT RAISE(ABORT, '磁盘已满'); END"_s);
    FrmtoAward& w = ui::form<FrmtoAward>();
    w.TextM->setText(u"校运会"_s);
    w.Combo1->setText(u"A4"_s);
    w.Combo2->setText(u"纵向"_s);
    m_dialogs.expectMessage(u"新模版未能添加：\n数据库错误：磁盘已满"_s);
    w.CmdaDD->click();
    m_dialogs.verify();
    EXPECT_EQ(w.Adodc1->recordset().recordCount(), 0) << "no row stands for the template not stored";
    EXPECT_EQ(stored(u"select * from 奖证模版表"_s), QStringList());
    EXPECT_EQ(w.TextM->text(), u"校运会"_s);
}

TEST_F(ToldFailures, TheBookletWindowNamesATableItCouldNotReadAtItsOpening) {
    // Dropped before the window is opened, because its tables are read at opening. The first two
    // messages below come from a meet without combined events or athletes; the third reports the
    // missing table.
    sql(u"DROP TABLE 赛次预时"_s);
    m_dialogs.expectMessage(u"当前全能项目数为0，若有全能比赛项目，请到项目表窗口重新确认。"_s);
    m_dialogs.expectMessage(u"读取运动员表为空.请刷新报名表后再操作！"_s);
    m_dialogs.expectMessage(u"秩序册窗口的以下内容未能读取，表内显示的可能不全：\n"
                            u"赛次预时表：数据库错误：找不到表“赛次预时”"_s);
    FrmCE& w = ui::form<FrmCE>();
    m_dialogs.verify();
    EXPECT_TRUE(w.Adodc2->recordset().isOpen()) << "the tables that could be read are read";
}

TEST_F(ToldFailures, ATableExportNamesTheCellsNoWorkbookHoldsAndWritesTheRest) {
    // 9e999 is past the largest double, so SQLite reads it as infinity, a number no cell can hold.
    // The 7 of the next unit shows that the export goes on after the failed cell.
    sql(u"insert into 单位(单位名称, 代号, 总分) values('一中', '01', 9e999), ('二中', '02', 7)"_s);
    testsupport::RecordingWorkbookHost books;
    FrmUnit& units = ui::form<FrmUnit>();
    m_dialogs.expectMessage(u"提示：接下来将单位表内容输出到EXCEL表，现在开始输出吗？"_s)
        .answer(ui::msg::Yes);
    // The position is counted in the sheet, not in the table: the first unit stands in sheet row
    // 2, and 总分 is the third column written.
    m_dialogs.expectMessage(
        u"工作表“单位表”的以下单元格未能写入：\n第 2 行第 3 列：应用程序定义或对象定义错误"_s);
    units.CmdEXCEL->click();
    m_dialogs.verify();
    ASSERT_EQ(books.count(), 1);
    const excel::Worksheet& sheet = *books.last().findSheet(u"单位表"_s);
    EXPECT_EQ(sheet.valueAt(2, 1).text(), u"一中"_s);
    EXPECT_TRUE(sheet.valueAt(2, 3).isEmpty());
    EXPECT_EQ(sheet.valueAt(3, 3).text(), u"7"_s);
}

} // namespace

KESTRUNE_GUI_TEST_MAIN()
