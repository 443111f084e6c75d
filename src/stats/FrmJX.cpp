/*
 * Shows the entries of each event and those shared between two events, in a grid filled on demand.
 * Loading writes only the headings, counting replaces the whole grid from the stored entries, and
 * clearing blanks the figures but leaves the headings. The window keeps no tally of its own, so
 * export takes whatever the grid holds at that moment.
 */
#include "stats/FrmJX.h"

#include "db/TableAthletes.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridSheetExport.h"
#include "platform/ui/Handler.h"
#include "platform/ui/WalkGuard.h"
#include "stats/CountGridView.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

FrmJX::FrmJX() {
    setCaption(u"运动员兼项统计"_s);
    setScaleSize(9600, 6600);
    MSgd1 = add<ui::FlexGrid>(u"MSgd1"_s, {120, 120, 9360, 5500});
    Cmdtongji = add<QPushButton>(u"Cmdtongji"_s, {600, 5880, 1800, 495}, u"统  计"_s);
    Cmd0 = add<QPushButton>(u"Cmd0"_s, {2760, 5880, 1800, 495}, u"清  零"_s);
    Command1 = add<QPushButton>(u"Command1"_s, {4920, 5880, 2160, 495}, u"导出EXCEL..."_s);
    CmdClose = add<QPushButton>(u"CmdClose"_s, {7440, 5880, 1800, 495}, u"关  闭"_s);
    // A placeholder size until Form_Load lays the grid out. showCountGrid later changes the row
    // and column numbers but not the fixed ones, which hold the event headings.
    MSgd1->setRows(2);
    MSgd1->setCols(2);
    MSgd1->setFixedRows(1);
    MSgd1->setFixedCols(1);

    ui::on(Cmdtongji, &QPushButton::clicked, this, &FrmJX::Cmdtongji_Click);
    ui::on(Cmd0, &QPushButton::clicked, this, &FrmJX::Cmd0_Click);
    ui::on(CmdClose, &QPushButton::clicked, this, &FrmJX::CmdClose_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmJX::Command1_Click);
}

void FrmJX::Form_Load() {
    centre();
    stats::showCountGrid(*MSgd1, stats::multipleEntriesLayout(meet::MeetData::current().lists()));
}

// The count reads the stored entries once and lays the grid out again from the events of the moment;
// the window's buttons stay disabled while it runs, so no second count starts in the middle.
void FrmJX::Cmdtongji_Click() {
    ui::WalkGuard guard(this, {Cmdtongji, Cmd0, CmdClose, Command1});
    const std::unique_ptr<ado::Recordset> stored = meet::MeetData::current().stored(db::athletes::table);
    ado::Recordset& working = *stored;
    // With no entries the grid keeps what it showed before.
    if (working.recordCount() == 0) {
        ui::msgBox(u"报名表为空！"_s);
        return;
    }
    stats::showCountGrid(
        *MSgd1, stats::multipleEntries(stats::entryRows(working), meet::MeetData::current().lists()));
}

void FrmJX::Cmd0_Click() {
    const int events = meet::MeetData::current().lists().EventCount();
    // The events may have changed since the grid was laid out, so its own size is a bound too: a
    // grid for 5 events stops at row 5 even if the list now holds 8.
    for (int r = 1; r <= events && r < MSgd1->rows(); ++r)
        for (int c = 1; c <= events && c < MSgd1->cols(); ++c)
            MSgd1->setTextMatrix(r, c, QString());
}

void FrmJX::CmdClose_Click() {
    hide();
}

void FrmJX::Command1_Click() {
    ui::GridSheetExport(*MSgd1, u"运动员兼项统计表"_s);
}
