/*
 * Counts the entries by unit, group and event and exports the grid. Loading opens the entries in
 * Adodc1 and shows an empty layout; the count button turns those rows into figures. The lists of
 * units, groups and events are fetched at each press, while the entries are those opened at load.
 * The export writes the grid as it stands, counted or not.
 */
#include "stats/FrmRS.h"

#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridSheetExport.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "stats/CountGridView.h"
#include "stats/CountWindowLayout.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

const layout::WindowLayout& FrmRS::proportions() {
    return stats::countWindowLayout();
}

FrmRS::FrmRS() {
    setCaption(u"单位与项目统计"_s);
    setScaleSize(9600, 6600);
    MSgd1 = add<ui::FlexGrid>(u"MSgd1"_s, {120, 120, 9360, 5500});
    Label1 = add<ui::Label>(u"Label1"_s, {240, 5880, 2400, 300}, u"单位：人次"_s);
    Cmdtj = add<QPushButton>(u"Cmdtj"_s, {4320, 5800, 1800, 495}, u"统 计"_s);
    CmdEXCEL = add<QPushButton>(u"CmdEXCEL"_s, {6480, 5800, 2400, 495}, u"导出EXCEL表..."_s);
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {0, 0, 0, 0});
    Adodc1->hide();
    // The sizes are set before the fixed parts, so that one row and eight columns stay free beside
    // the headings until a layout replaces them.
    MSgd1->setRows(2);
    MSgd1->setCols(10);
    MSgd1->setFixedRows(1);
    MSgd1->setFixedCols(2);

    ui::on(Cmdtj, &QPushButton::clicked, this, &FrmRS::Cmdtj_Click);
    ui::on(CmdEXCEL, &QPushButton::clicked, this, &FrmRS::CmdEXCEL_Click);
    layout::captureLayoutOf(*this, proportions());
}

void FrmRS::Form_Load() {
    centre();
    // Opened before the lists are checked, so a refusal at load still leaves the entries ready for
    // a later count.
    stats::openEntries(*Adodc1);
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    const QString refusal = stats::unitEventListsRefusal(lists);
    if (!refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    stats::showCountGrid(*MSgd1, stats::unitEventLayout(lists));
}

void FrmRS::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}

// The count lays the grid out again from the lists as they are now, so it never writes outside the grid
// when a set-up window changed them after the load.
void FrmRS::Cmdtj_Click() {
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    if (lists.UnitCount() == 0) {
        ui::msgBox(u"单位数为0，不能统计。"_s);
        return;
    }
    if (const QString refusal = stats::unitEventListsRefusal(lists); !refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    const ado::Recordset& entries = Adodc1->recordset();
    // Without open entries or rows the press ends silently and the grid keeps what it shows.
    if (!entries.isOpen() || entries.recordCount() == 0) return;
    // Lasts until the function returns. It is created after the checks, so no message box appears
    // under the wait cursor.
    ui::Hourglass wait(this);
    stats::showCountGrid(*MSgd1, stats::unitEventCounts(stats::entryRows(entries), lists));
    MSgd1->setMergeCells(3);
    MSgd1->setMergeCol(0, true);
}

void FrmRS::CmdEXCEL_Click() {
    ui::GridSheetExport(*MSgd1, u"单位项目运动员统计表"_s);
}
