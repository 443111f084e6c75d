/*
 * Fills, empties and checks the table of pupil names behind a grid. An import asks for a workbook,
 * has its active sheet read against the meet's unit list, and adds the resulting pupils through
 * the same recordset the grid is bound to. The closing button walks that recordset and asks about
 * rows whose unit the meet lists do not hold. Units must therefore be entered before names are
 * imported or checked.
 */
#include "setup/FrmINname.h"

#include "db/TablePupils.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Transaction.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableBinding.h"
#include "platform/ui/WorkbookDialogs.h"
#include "setup/NameListImport.h"
#include "setup/SetupWindows.h"

#include <QPushButton>
#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

FrmINname::FrmINname() {
    setCaption(u"导入名单"_s);
    setScaleSize(9600, 7200);
    Label1 =
        add<ui::Label>(u"Label1"_s, {120, 80, 9360, 300}, u"导入前须完成单位输入：操作“输入”“单位”菜单"_s);
    Label2 = add<ui::Label>(
        u"Label2"_s, {120, 420, 9360, 560},
        u"可接受EXCEL格式文件导入，可先制做EXCEL表：至少有两列数据-单位名称 和 姓名。（ 一般以班级名称为单位名名，涵盖全校名单）"_s);
    Label3 = add<ui::Label>(
        u"Label3"_s, {120, 1020, 9360, 560},
        u"注：如果要想在“网络报名端程序”或“电子报名”里可选运动员姓名(免去键盘输入)，则须先在此导入姓名库（参赛或可能参赛的运动员备用名单）。"_s);
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 1680, 7000, 5360});
    CMDIN = add<QPushButton>(u"CMDIN"_s, {7440, 1800, 1900, 500}, u"导 入"_s);
    cmdDel = add<QPushButton>(u"cmdDel"_s, {7440, 2600, 1900, 500}, u"清 空"_s);
    Command1 = add<QPushButton>(u"Command1"_s, {7440, 3400, 1900, 500}, u"确 定"_s);
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {7440, 6700, 1900, 330});

    ui::on(CMDIN, &QPushButton::clicked, this, &FrmINname::CMDIN_Click);
    ui::on(cmdDel, &QPushButton::clicked, this, &FrmINname::cmdDel_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmINname::Command1_Click);
}

void FrmINname::Form_Load() {
    ui::bindTable(*Adodc1, *DataGrid1, meet::MeetData::current().connection(), db::pupils::table);
    centre();
    hideKeyColumn();
}

// Called again after a rebind, since rebinding can bring the key column back into view.
void FrmINname::hideKeyColumn() {
    DataGrid1->columns(db::pupils::pos::rowNo).setVisible(false);
}

void FrmINname::CMDIN_Click() {
    ui::DialogsAsking asking;
    const std::optional<excel::ReadBook> book =
        ui::readAskedWorkbook(asking, u"名单文件无法读取，未导入任何内容："_s);
    // No workbook to read ends the import here, before any question is asked or row added.
    if (!book) return;
    if (ui::msgBox(
            u"接下来按EXCEL名单文件的内容进行导入,要求第一列为单位名称,第二列为姓名，第三列为性别，单位 姓名 性别的内容从第2行开始不能有空行（遇空行则忽略空行后的内容，只导入自第2行到空行前一行的内容）,目前文件符合这些要求吗？如符合则继续导入，如不符合则请按要求修改保存后再重新导入!现在导入吗?"_s,
            ui::MsgButtons::YesNo) != ui::msg::Yes) {
        ui::msgBox(u"按照您的选择将暂不进行报名文件的导入,请自行关闭名单文件的EXCEL表!"_s);
        return;
    }
    ui::msgBox(u"接下来进行数据检查，可能需要较长时间等待 请耐心。"_s);
    // Declared outside the block below because its refusal and end message are shown after the
    // hourglass has gone.
    setup::NameListRead read;
    {
        ui::Hourglass hourglass(this);
        const meet::MeetLists& lists = meet::MeetData::current().lists();
        read = setup::readNameList(book->activeSheet(), lists.UnitList);
        // The sheet is read completely before the first row is added, so a refusal leaves the
        // table untouched. A list with no pupils and no refusal also adds nothing, but still
        // reaches the end message.
        if (read.refusal.isEmpty() && !read.pupils.empty()) {
            ado::Recordset& rs = Adodc1->recordset();
            ado::Transaction transaction(rs.connection());
            for (const setup::Pupil& pupil : read.pupils) {
                rs.addNew();
                rs.setValue(db::pupils::col::unit, pupil.unit);
                rs.setValue(db::pupils::col::name, pupil.name);
                rs.setValue(db::pupils::col::sex, pupil.sex);
                rs.update();
            }
            // One commit after the last pupil covers the whole list, so the import is not
            // committed row by row.
            transaction.commit();
        }
    }
    if (!read.refusal.isEmpty()) {
        ui::msgBox(read.refusal);
        return;
    }
    ui::msgBox(read.endMessage);
    ui::msgBox(u"请自行关闭已打开的名单文件的EXCEL表! \""_s);
}

void FrmINname::cmdDel_Click() {
    // A false result leaves the grid as it is; only after a successful clearing are the recordset
    // and grid read again.
    if (!setup::clearTable(db::pupils::table, u"确实要删除所有行吗？"_s, u"名单未能清空"_s)) return;
    Adodc1->refresh();
    DataGrid1->rebind();
    hideKeyColumn();
}

void FrmINname::Command1_Click() {
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    // The unit names are gathered once, so each row costs a set lookup instead of a pass through
    // the list. UnitList is read from 1 up to and including UnitCount.
    QSet<QString> units;
    for (int i = 1; i <= lists.UnitCount(); ++i)
        units.insert(lists.UnitList[i]);
    ado::Recordset& rs = Adodc1->recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString unit = rs.value(db::pupils::col::unit).text();
        // The comparison is exact: the row's text is not trimmed, so a stray space makes a unit
        // count as unknown.
        if (units.contains(unit)) continue;
        // Asked for each offending row, so a unit repeated on three rows is reported three times.
        // Any answer but yes closes the window at once, with the remaining rows unchecked.
        if (ui::msgBox(unit + u" 不属于已输入的比赛单位！继续检查吗？如不检查则直接关闭本窗口。"_s,
                       ui::MsgButtons::YesNo) != ui::msg::Yes) {
            unload();
            return;
        }
    }
    ui::msgBox(u"全表检查完毕，除提示外，单位内容无误！"_s);
    unload();
}
