/*
 * Counts people rather than entries for each unit and group and lists their names. Loading opens
 * the entries and shows an empty layout. The count sorts those entries, passes them with the
 * current lists to stats::athletesPerUnit and shows the grid it returns. With no entries the count
 * button restores the empty layout instead.
 */
#include "stats/FrmRsUnit.h"

#include "db/TableAthletes.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GridSheetExport.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "stats/CountGridView.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

FrmRsUnit::FrmRsUnit() {
    setCaption(u"运动员实际人数"_s);
    setScaleSize(9600, 6600);
    MSgd1 = add<ui::FlexGrid>(u"MSgd1"_s, {120, 120, 9360, 5500});
    Label1 = add<ui::Label>(u"Label1"_s, {240, 5700, 5400, 300}, u"单位：人"_s);
    Cmdtj = add<QPushButton>(u"Cmdtj"_s, {240, 6060, 1800, 420}, u"统 计"_s);
    Cmd0 = add<QPushButton>(u"Cmd0"_s, {2400, 6060, 1800, 420}, u"清  零"_s);
    CmdEXCEL = add<QPushButton>(u"CmdEXCEL"_s, {4560, 6060, 2400, 420}, u"导出EXCEL表..."_s);
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {0, 0, 0, 0});
    Adodc1->hide();
    MSgd1->setRows(2);
    MSgd1->setCols(5);
    MSgd1->setFixedRows(1);
    MSgd1->setFixedCols(1);

    ui::on(Cmdtj, &QPushButton::clicked, this, &FrmRsUnit::Cmdtj_Click);
    ui::on(Cmd0, &QPushButton::clicked, this, &FrmRsUnit::Cmd0_Click);
    ui::on(CmdEXCEL, &QPushButton::clicked, this, &FrmRsUnit::CmdEXCEL_Click);
}

void FrmRsUnit::Form_Load() {
    centre();
    stats::openEntries(*Adodc1);
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    if (const QString refusal = stats::unitEventListsRefusal(lists); !refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    stats::showCountGrid(*MSgd1, stats::athletesLayout(lists));
}

// Laid out again from the lists of the moment, so the count never writes outside the grid.
void FrmRsUnit::Cmdtj_Click() {
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    ado::Recordset& entries = Adodc1->recordset();
    if (!entries.isOpen() || entries.recordCount() == 0) {
        stats::CountGrid layout = stats::athletesLayout(lists);
        // The headings written by an earlier count stay.
        for (int c = 0; c < layout.cols() && MSgd1->rows() > 0 && c < MSgd1->cols(); ++c)
            if (layout.at(0, c).isEmpty()) layout.at(0, c) = MSgd1->textMatrix(0, c);
        stats::showCountGrid(*MSgd1, layout);
        return;
    }
    ui::Hourglass wait(this);
    // The order must be set before entryRows reads the rows. It brings the entries of one athlete
    // together: a name entered for three events in the same unit and group comes as three
    // neighbouring rows.
    entries.setSort(db::athletes::col::unit + u',' + db::athletes::col::group + u',' +
                    db::athletes::col::name);
    stats::showCountGrid(*MSgd1, stats::athletesPerUnit(stats::entryRows(entries), lists));
    MSgd1->setMergeCells(3);
    MSgd1->setMergeCol(0, true);
    MSgd1->setMergeCol(1, true);
    // The grid's width is in pixels and column widths are in twips, hence the conversion. This one
    // column becomes as wide as the whole grid.
    MSgd1->setColWidth(4, ui::pxToTwipsX(MSgd1->width()));
    // Replaces the plain unit text after a count, to tell the user that relay events, marked with
    // '*', are not in the figures.
    Label1->setText(u"单位：人;注意本统计人数未计算含'*'的接力赛项目!"_s);
}

void FrmRsUnit::Cmd0_Click() {
    // Starts at 1 in both directions to spare the heading row and the first column. Just the shown
    // texts go; the entries stay open for another count.
    for (int r = 1; r < MSgd1->rows(); ++r)
        for (int c = 1; c < MSgd1->cols(); ++c)
            MSgd1->setTextMatrix(r, c, QString());
}

void FrmRsUnit::CmdEXCEL_Click() {
    ui::GridSheetExport(*MSgd1, u"单位运动员统计表"_s, {.leftAligned = true, .outlined = false});
}
