#include "setup/FrmHisJL.h"

#include "db/TableRecords.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "meet/ResultText.h"
#include "platform/ado/Transaction.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableBinding.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "setup/SetupConfirm.h"
#include "setup/SetupExports.h"
#include "setup/SetupWindows.h"

#include <QPushButton>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString pairOrder = u"项目码,组码"_s;

// The refusal of a record value that is no result (the scoring compares records as seconds or metres),
// naming the event and group of the current row; empty for a result or an empty value.
QString recordRefusal(const ado::Recordset& rs, const QString& record) {
    if (meet::isResultText(record)) return {};
    const QString pair = meet::lanePlace(rs.value(db::records::col::event).text(),
                                         rs.value(db::records::col::group).text(), {}, {}, 0);
    return meet::invalidResultMessage(u"历史记录 "_s + pair, record);
}

} // namespace

FrmHisJL::FrmHisJL() {
    setCaption(u"历史记录"_s);
    setScaleSize(9600, 7400);
    Label1 = add<ui::Label>(
        u"Label1"_s, {120, 80, 9360, 900},
        u"注意：输入记录值时，径赛以秒为单位（1分=60秒），田赛以米为单位(记录栏内不能包含汗汉字，“秒”和“米”字样也不能写入)。其他类比如跳绳 掷准等可不设定单位。表内可能有些项目分组并无报名，只要不输入其记录值 即可。导出时只导出有记录值的内容。"_s);
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 1060, 9360, 5500});
    CmdReFill = add<QPushButton>(u"CmdReFill"_s, {600, 6760, 1800, 450}, u"重 置"_s);
    Command1 = add<QPushButton>(u"Command1"_s, {2700, 6760, 1800, 450}, u"清空重填"_s);
    CmdOK = add<QPushButton>(u"CmdOK"_s, {4800, 6760, 1800, 450}, u"确  定"_s);
    CmdEXCEL = add<QPushButton>(u"CmdEXCEL"_s, {6900, 6760, 2100, 450}, u"导出EXCEL表..."_s);
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {120, 7300, 3000, 330});

    ui::on(CmdReFill, &QPushButton::clicked, this, &FrmHisJL::CmdReFill_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmHisJL::Command1_Click);
    ui::on(CmdOK, &QPushButton::clicked, this, &FrmHisJL::CmdOK_Click);
    ui::on(CmdEXCEL, &QPushButton::clicked, this, &FrmHisJL::CmdEXCEL_Click);
    ui::on(DataGrid1, &ui::DataGrid::mouseDown, this, &FrmHisJL::DataGrid1_HideKeyColumn);
    // Straight, not through the handler boundary: the answer is needed before the cell is written.
    connect(DataGrid1, &ui::DataGrid::beforeColUpdate, this, &FrmHisJL::DataGrid1_BeforeColUpdate);
}

void FrmHisJL::Form_Load() {
    ui::bindTable(*Adodc1, *DataGrid1, meet::MeetData::current().recordsTable());
    DataGrid1_HideKeyColumn();
    centre();
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    // A meet that cannot be written (the start said why) opens for viewing as it is.
    if (Adodc1->recordset().recordCount() == 0 && lists.GroupCount() != 0 && lists.EventCount() != 0 &&
        Adodc1->recordset().connection().writeProblem().isEmpty())
        addMissingPairs();
}

void FrmHisJL::Form_MouseMove(int, int, double, double) {
    DataGrid1_HideKeyColumn();
}

// The key is the database's own; the user never sees it, whatever rebinding brought it back.
void FrmHisJL::DataGrid1_HideKeyColumn() {
    DataGrid1->columns(db::records::pos::rowNo).setVisible(false);
}

void FrmHisJL::DataGrid1_BeforeColUpdate(int colIndex, bool& cancel) {
    if (colIndex != db::records::pos::record) return;
    const QString refusal = recordRefusal(Adodc1->recordset(), DataGrid1->typedText());
    if (refusal.isEmpty()) return;
    ui::msgBox(refusal);
    cancel = true;
}

void FrmHisJL::addMissingPairs() {
    ado::Recordset& rs = Adodc1->recordset();
    // A pair still being typed into the current row counts as held: stored before the table is read.
    if (rs.isOpen() && rs.editMode() != ado::EditMode::None) rs.update();
    // The table is read once: a meet of many events and groups is not looked up pair by pair.
    std::vector<setup::RecordPair> held;
    {
        const std::unique_ptr<ado::Recordset> stored = meet::MeetData::current().stored(db::records::table);
        for (stored->moveFirst(); !stored->eof(); stored->moveNext())
            held.push_back({stored->value(db::records::col::event).text(),
                            stored->value(db::records::col::group).text(),
                            {}});
    }
    const std::vector<setup::RecordPair> missing =
        setup::missingRecordRows(meet::MeetData::current().lists(), held);
    if (!missing.empty()) {
        ado::Transaction transaction(rs.connection());
        for (const setup::RecordPair& pair : missing) {
            rs.addNew();
            rs.setValue(db::records::col::event, pair.event);
            rs.setValue(db::records::col::group, pair.group);
            rs.setValue(db::records::col::sex, pair.sex);
            rs.update();
        }
        transaction.commit();
        rs.requery();
    }
    rs.setSort(pairOrder);
    DataGrid1->rebind();
    DataGrid1_HideKeyColumn();
}

void FrmHisJL::CmdReFill_Click() {
    ui::Hourglass hourglass(this);
    addMissingPairs();
}

void FrmHisJL::Command1_Click() {
    if (!setup::clearTable(db::records::table, u"确认清空全表吗?请再确认一次."_s, u"历史记录未能清空"_s))
        return;
    Adodc1->refresh();
    DataGrid1->rebind();
    DataGrid1_HideKeyColumn();
}

void FrmHisJL::CmdOK_Click() {
    ado::Recordset& rs = Adodc1->recordset();
    std::vector<vb::Variant> records;
    std::vector<ado::Bookmark> keys;
    // The first record that is no result (one stored before such values were refused at typing).
    std::optional<std::pair<ado::Bookmark, QString>> noResult;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        records.push_back(rs.value(db::records::col::record));
        keys.push_back(rs.bookmark());
        if (noResult) continue;
        if (QString refusal = recordRefusal(rs, records.back().text()); !refusal.isEmpty())
            noResult.emplace(rs.bookmark(), std::move(refusal));
    }
    const setup::ConfirmOutcome out = setup::confirmRecords(records, meet::MeetData::current().lists());
    if (out.stoppedAtRow > 0) rs.setBookmark(keys[static_cast<size_t>(out.stoppedAtRow - 1)]);
    for (const QString& text : out.messages)
        ui::msgBox(text);
    if (out.stopped) return;
    if (noResult) {
        rs.setBookmark(noResult->first);
        ui::msgBox(noResult->second);
        return;
    }
    if (ui::msgBox(out.closingQuestion, ui::MsgButtons::YesNo) == ui::msg::Yes) unload();
}

void FrmHisJL::CmdEXCEL_Click() {
    ui::showSaved(setup::exportRecordsSheet(Adodc1->recordset()));
}
