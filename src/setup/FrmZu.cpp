/*
 * Edits the list of athlete groups, in which the order of the rows is the order of competition.
 * Groups are added by name, moved by exchanging names between neighbouring rows, deleted, and
 * confirmed as one list. The group list is published on loading and again on closing, so it
 * follows the table even when Command1_Click was not used.
 */
#include "setup/FrmZu.h"

#include "db/TableGroups.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableBinding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "setup/SetupConfirm.h"
#include "setup/SetupWindows.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

FrmZu::FrmZu() {
    setCaption(u"分组"_s);
    setScaleSize(8400, 6600);
    Label1 =
        add<ui::Label>(u"Label1"_s, {120, 100, 8160, 560},
                       u"请在下表中输入或编辑参赛的全部选手分组，注意：本表中分组的顺序就决定了比赛顺序。"_s);
    Label2 = add<ui::Label>(u"Label2"_s, {120, 780, 2700, 360}, u"选取或键入选手的分组名称："_s);
    Combo1 = add<ui::ComboBox>(u"Combo1"_s, {2880, 740, 3000, 360});
    // These names are suggestions: CmdaDD_Click takes whatever text the box holds.
    Combo1->addItems(
        {u"少年男子"_s, u"少年女子"_s, u"青年男子"_s, u"青年女子"_s, u"老年男子"_s, u"老年女子"_s});
    Combo1->setText(QString());
    CmdAdd = add<QPushButton>(u"CmdAdd"_s, {6060, 720, 1400, 420}, u"添  加"_s);
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 1300, 8160, 4300});
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {120, 6200, 2400, 330});
    CmdDown = add<QPushButton>(u"CmdDown"_s, {840, 5800, 1400, 450}, u"下 移"_s);
    CmdUP = add<QPushButton>(u"CmdUP"_s, {2640, 5800, 1400, 450}, u"上  移"_s);
    CmdDel = add<QPushButton>(u"CmdDel"_s, {4440, 5800, 1400, 450}, u"删  除"_s);
    Command1 = add<QPushButton>(u"Command1"_s, {6240, 5800, 1400, 450}, u"确  定"_s);

    ui::on(CmdAdd, &QPushButton::clicked, this, &FrmZu::CmdaDD_Click);
    ui::on(CmdDel, &QPushButton::clicked, this, &FrmZu::cmdDel_Click);
    ui::on(CmdUP, &QPushButton::clicked, this, &FrmZu::CmdUP_Click);
    ui::on(CmdDown, &QPushButton::clicked, this, &FrmZu::CmdDown_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmZu::Command1_Click);
}

void FrmZu::Form_Load() {
    meet::MeetData& meet = meet::MeetData::current();
    // The grid is bound before its columns are hidden, and the groups are published once the table
    // has been opened.
    ui::bindTable(*Adodc1, *DataGrid1, meet.groupsTable());
    hideSpareColumns();
    centre();

    meet.publishGroups();
}

// The count follows the table when the window closes; the list is rebuilt with it, so no reader finds
// a count larger than its list.
void FrmZu::Form_Unload(int&) {
    ado::Recordset& rs = Adodc1->recordset();
    // With no open recordset, as after a load that failed, nothing is published and the earlier
    // list stands.
    if (!rs.isOpen()) return;
    meet::MeetData::current().publishGroups();
}

void FrmZu::hideSpareColumns() {
    for (int c : {db::groups::pos::spare1, db::groups::pos::spare2, db::groups::pos::spare3})
        DataGrid1->columns(c).setVisible(false);
}

// A name gets a row only if something is left after trimming and no row has it yet. No update
// follows setValue, so the new row stays pending and is stored when the cursor leaves it.
void FrmZu::CmdaDD_Click() {
    const QString name = vb::trim(Combo1->text());
    if (name.isEmpty()) {
        ui::msgBox(u"选手分组名称不能为空！"_s);
        return;
    }
    ado::Recordset& rs = Adodc1->recordset();
    // A look-up that fails (the row being left cannot be stored) stops the adding with the reason.
    if (rs.recordCount() > 0) rs.moveFirst();
    if (rs.find(db::groups::col::code, name)) {
        ui::msgBox(u" 已存在同名分组，不能添加！"_s);
        return;
    }
    try {
        rs.addNew();
        rs.setValue(db::groups::col::code, name);
    } catch (const vb::Error& e) {
        // No new row stands half made, and the code lands in no other row; the user hears why.
        if (rs.editMode() == ado::EditMode::Add) vb::resumeNext([&] { rs.cancelUpdate(); });
        ui::msgBox(u"分组未能添加：\n"_s + e.description());
    }
}

void FrmZu::cmdDel_Click() {
    // The spare columns are hidden again only after rows were deleted, that is when the call
    // returns true.
    if (setup::deletePickedRows(*DataGrid1, Adodc1->recordset(), u"分组"_s)) hideSpareColumns();
}

void FrmZu::moveGroup(int step) {
    // The first group cannot move up, the last cannot move down: the cursor stays on it.
    ado::Recordset& rs = Adodc1->recordset();
    const int neighbour = setup::neighbourRow(rs, step);
    // Only the code changes places; the rows and their other columns stay. With 少年男子 above 少年女子,
    // moving the second up leaves 少年女子 in the upper row and 少年男子 in the lower.
    if (neighbour >= 0) setup::exchangeWithRow(rs, {db::groups::col::code}, neighbour);
}

void FrmZu::CmdUP_Click() {
    moveGroup(-1);
}

void FrmZu::CmdDown_Click() {
    moveGroup(+1);
}

// The codes are collected from the first row to the last, because their order carries the order of
// competition. The walk also stores a group just added and still pending, so it is part of the
// check.
void FrmZu::Command1_Click() {
    ado::Recordset& rs = Adodc1->recordset();
    std::vector<vb::Variant> codes;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        codes.push_back(rs.value(db::groups::col::code));
    const setup::ConfirmOutcome out = setup::confirmGroups(codes, meet::MeetData::current().listsToConfirm());
    setup::finishListConfirm(*this, out);
}
