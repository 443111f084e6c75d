/*
 * Counts entries by unit and group and exports the grid. Loading the window reads nothing; the
 * count button opens the entries anew, checks the lists and fills the grid from both. Entries and
 * lists are therefore equally recent in the figures.
 */
#include "stats/FrmUZ.h"

#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridSheetExport.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "stats/CountGridView.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

FrmUZ::FrmUZ() {
    setCaption(u"单位与分组统计"_s);
    setScaleSize(9600, 6600);
    MSgd1 = add<ui::FlexGrid>(u"MSgd1"_s, {120, 120, 9360, 5200});
    Label1 = add<ui::Label>(u"Label1"_s, {240, 5400, 9120, 300},
                            u"提示:上表单位为报名人次。（全能按总项统计，不计子项）"_s);
    Cmdtongji = add<QPushButton>(u"Cmdtongji"_s, {3600, 5880, 1800, 495}, u"统  计"_s);
    CmdEXCEL = add<QPushButton>(u"CmdEXCEL"_s, {5760, 5880, 2400, 495}, u"导出EXCEL表..."_s);
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {0, 0, 0, 0});
    Adodc1->hide();
    MSgd1->setRows(2);
    MSgd1->setCols(2);
    MSgd1->setFixedRows(1);
    MSgd1->setFixedCols(1);

    ui::on(Cmdtongji, &QPushButton::clicked, this, &FrmUZ::Cmdtongji_Click);
    ui::on(CmdEXCEL, &QPushButton::clicked, this, &FrmUZ::CmdEXCEL_Click);
}

void FrmUZ::Form_Load() {
    centre();
}

void FrmUZ::Cmdtongji_Click() {
    // Created first because the entries are read from the database on this press, and the wait
    // covers that too.
    ui::Hourglass wait(this);
    stats::openEntries(*Adodc1);
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    // Without units or groups there is nothing to lay the count out by, so the press ends and the
    // grid keeps its earlier content.
    if (lists.UnitCount() == 0 || lists.GroupCount() == 0) {
        ui::msgBox(u"提示：当前单位数或者分组数为零！"_s);
        return;
    }
    stats::showCountGrid(*MSgd1, stats::unitGroupCounts(stats::entryRows(Adodc1->recordset()), lists));
}

void FrmUZ::CmdEXCEL_Click() {
    ui::GridSheetExport(*MSgd1, u"单位分组运动员统计表"_s);
}
