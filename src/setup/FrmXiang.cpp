/*
 * Edits the table of events beside a list of standard names that can be copied into it. A chosen
 * name goes into the current row either as its event code or, for a combined event, as one more
 * sub-event in its remark. These edits stay pending in the row until the cursor leaves it, so the
 * walks that start the adding and the confirm also store them. The confirm hands all rows over
 * together, and its result goes to the meet's lists.
 */
#include "setup/FrmXiang.h"

#include "db/TableEvents.h"
#include "meet/CombinedEvents.h"
#include "meet/EventCode.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/ColumnTexts.h"
#include "platform/ado/Transaction.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TableBinding.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "setup/CombinedEventNotes.h"
#include "setup/SetupConfirm.h"
#include "setup/SetupExports.h"
#include "setup/SetupWindows.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

FrmXiang::FrmXiang() {
    setCaption(u"项目"_s);
    setScaleSize(12000, 7800);
    Label1 = add<ui::Label>(
        u"Label1"_s, {120, 60, 11760, 1100},
        u"    请在下表中输入或编辑全部比赛项目，注意：小组容量是指：各项目的最大小组人数（径赛项目输入赛道数，非径赛项目输入分组人数，0则表示不分组；项目码不能超过10个字符,全能运动项目码规定以\"..项\"结尾，项字之前的数目统一用汉字，其备注栏内填写各分项的项目码，以一个%开头一个%号结尾，分项间以一个%号相隔！其他项目码则不能以“项”字结尾，相应备注栏则须为空！）,接力项目的项目码须包含\"接力\"字样或者包含\"*\"符号.)"_s);
    LstXiang = add<ui::ListBox>(u"LstXiang"_s, {120, 1260, 2400, 5340});
    for (const QString& event : setup::standardEvents())
        LstXiang->addItem(event);
    LblXiang = add<ui::Label>(u"LblXiang"_s, {120, 6640, 2400, 560},
                              u"如果不选用左表项目名,则在右表内直接编辑也可."_s);
    CmdIns = add<QPushButton>(u"CmdIns"_s, {2700, 1260, 9180, 400},
                              u"将左表选定项目抄写到右侧项目表中已选定的一行 -->"_s);
    CmdIns->setToolTip(u"先选定项目再添入右表指定行"_s);
    CmdBz = add<QPushButton>(u"CmdBz"_s, {2700, 1700, 9180, 400},
                             u"将左表选定项目抄写到右表指定的全能项目的备注栏 -->>"_s);
    CmdBz->setToolTip(u"先选定项目再添入右表指定行的备注栏"_s);
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {2700, 2180, 9180, 4980});
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {2700, 7200, 3000, 330});
    CmdAdd = add<QPushButton>(u"CmdAdd"_s, {5900, 7220, 1400, 450}, u"添  加"_s);
    CmdDel = add<QPushButton>(u"CmdDel"_s, {7400, 7220, 1400, 450}, u"删  除"_s);
    CmdOK = add<QPushButton>(u"CmdOK"_s, {8900, 7220, 1400, 450}, u"确  定"_s);
    Command1 = add<QPushButton>(u"Command1"_s, {10400, 7220, 1480, 450}, u"导出EXCEL表"_s);

    ui::on(CmdAdd, &QPushButton::clicked, this, &FrmXiang::CmdaDD_Click);
    ui::on(CmdIns, &QPushButton::clicked, this, &FrmXiang::CmdIns_Click);
    ui::on(CmdBz, &QPushButton::clicked, this, &FrmXiang::CmdBz_Click);
    ui::on(CmdDel, &QPushButton::clicked, this, &FrmXiang::cmdDel_Click);
    ui::on(CmdOK, &QPushButton::clicked, this, &FrmXiang::CmdOK_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmXiang::Command1_Click);
}

// The form holds no numeral table of its own: the shared function answers, so the two cannot come
// to differ.
int FrmXiang::xiangS(const QString& numeral) const {
    return meet::xiangS(numeral);
}

void FrmXiang::Form_Load() {
    meet::MeetData& meet = meet::MeetData::current();
    // Binding comes first, because the columns hidden next belong to the bound table.
    ui::bindTable(*Adodc1, *DataGrid1, meet.eventsTable());
    hideSpareColumns();

    // The events are published on loading, so other windows need not wait for a confirm to find
    // the list.
    meet.publishEvents();
    centre();
}

// The spare columns stay out of sight; 备注 gets room for a combined event's sub-event codes.
void FrmXiang::hideSpareColumns() {
    for (int c : {db::events::pos::spare1, db::events::pos::spare2, db::events::pos::spare3})
        DataGrid1->columns(c).setVisible(false);
    DataGrid1->columns(db::events::pos::remark).setWidth(4200);
}

// The view position is negative when no row is current. CmdIns_Click and CmdBz_Click ask this
// before they read or write a field of the row.
bool FrmXiang::hasCurrentRow() const {
    return Adodc1->recordset().currentViewRow() >= 0;
}

// The codes in use are gathered first and nextEventCode derives the new one from them. No update
// follows the two setValue calls: the row stays in edit for the user to complete and is stored
// when the cursor leaves it.
void FrmXiang::CmdaDD_Click() {
    ado::Recordset& rs = Adodc1->recordset();
    std::vector<vb::Variant> codes;
    // A walk that fails (the row being left cannot be stored) stops the adding with the reason.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        codes.push_back(rs.value(db::events::col::code));
    const QString code = setup::nextEventCode(codes);
    try {
        rs.addNew();
        rs.setValue(db::events::col::code, code);
        // By the instructions shown in the window, a capacity of 0 means that the event is not
        // divided into groups.
        rs.setValue(db::events::col::heatCapacity, 0);
    } catch (const vb::Error& e) {
        // No new row stands half made, and its values land in no other row; the user hears why.
        if (rs.editMode() == ado::EditMode::Add) vb::resumeNext([&] { rs.cancelUpdate(); });
        ui::msgBox(u"项目未能添加：\n"_s + e.description());
    }
}

void FrmXiang::CmdIns_Click() {
    if (LstXiang->listIndex() < 0) {
        ui::msgBox(u"先选取左表内项目,才能将项目码添入到右侧项目表!"_s);
        return;
    }
    const QString chosen = vb::trim(LstXiang->text());
    if (!hasCurrentRow()) {
        ui::msgBox(u"右侧项目表没有选定内容!先要点击添加按钮添加项目,再用鼠标在右表内指定项目行!"_s);
        return;
    }
    ado::Recordset& rs = Adodc1->recordset();
    // A null code is filled without a question. A row added by CmdaDD_Click already has a code, so
    // copying a name into it does ask.
    if (!rs.value(db::events::col::code).isNull() &&
        ui::msgBox(u"右侧项目表选定的当前项目码已存在,覆盖该码吗?"_s, ui::MsgButtons::YesNo) != ui::msg::Yes)
        return;
    // The code is set before the reminder about sub-events appears, so the message does not hold
    // it back. The remark is left for the user to type or for CmdBz_Click to build up.
    rs.setValue(db::events::col::code, chosen);
    if (meet::isCombined(chosen))
        ui::msgBox(u"对于该全能项目，请在其备注栏内输入"_s + setup::combinedNumeralAndXiang(chosen) +
                   u"的项目码，各项之间以一个%号相连！"_s);
}

// Extends the remark of the current row by the chosen event. The window's instructions give the
// format: sub-events A and B are written %A%B%, with a sign at each end and one between them.
void FrmXiang::CmdBz_Click() {
    if (LstXiang->listIndex() < 0) {
        ui::msgBox(u"先选取可选项目,才能将项目码添入到右侧项目表!"_s);
        return;
    }
    const QString chosen = vb::trim(LstXiang->text());
    if (!hasCurrentRow()) {
        ui::msgBox(u"右侧项目表没有选定内容!"_s);
        return;
    }
    ado::Recordset& rs = Adodc1->recordset();
    // The chosen name is judged against the row's code and its present remark. A message in the
    // result means a refusal, and the remark is then left untouched.
    const setup::NotesAppend out =
        setup::appendSubEvent(chosen, rs.value(db::events::col::code), rs.value(db::events::col::remark));
    if (!out.message.isEmpty()) {
        ui::msgBox(out.message);
        return;
    }
    rs.setValue(db::events::col::remark, out.notes);
}

// The spare columns are hidden again after a deletion; when deletePickedRows returns false the
// grid is left alone.
void FrmXiang::cmdDel_Click() {
    if (setup::deletePickedRows(*DataGrid1, Adodc1->recordset(), u"项目"_s)) hideSpareColumns();
}

// Passes the whole table to the check in one list, in the order of the view. Moving to the first
// row also stores what was being typed in the row left behind, so the check sees the stored
// values.
void FrmXiang::CmdOK_Click() {
    hideSpareColumns();
    ado::Recordset& rs = Adodc1->recordset();
    std::vector<setup::EventRow> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back({rs.value(db::events::col::code), rs.value(db::events::col::heatCapacity),
                        rs.value(db::events::col::remark)});
    const setup::ConfirmOutcome out = setup::confirmEvents(rows, meet::MeetData::current().listsToConfirm());
    setup::finishListConfirm(*this, out);
}

void FrmXiang::Command1_Click() {
    ui::DialogsAsking asking;
    ui::showSaved(setup::exportEventsSheet(Adodc1->recordset(), asking));
}
