#include "honours/FrmPJL.h"

#include "db/TableAthletes.h"
#include "db/TableRecords.h"
#include "honours/HonoursGrid.h"
#include "honours/HonoursSheets.h"
#include "honours/MedalTally.h"
#include "honours/NewRecords.h"
#include "honours/RecordBreakStatistics.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/excel/SheetExport.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridSheetExport.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Runtime.h"

#include <QGroupBox>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A grid as designed: its size and its heading rows and columns.
void design(ui::FlexGrid& grid, int rows, int cols, int fixedCols) {
    grid.setRows(rows);
    grid.setCols(cols);
    grid.setFixedRows(1);
    grid.setFixedCols(fixedCols);
}

} // namespace

FrmPJL::FrmPJL() {
    setCaption(u"新记录及奖牌统计"_s);
    setScaleSize(14520, 7800);

    Frame1 = add<QGroupBox>(u"Frame1"_s, {120, 120, 5760, 7020},
                            u"破记录统计(先要完成 运动员成绩表 内的成绩总分汇总)"_s);
    MSGdPJL = addTo<ui::FlexGrid>(Frame1, u"MSGdPJL"_s, {120, 330, 5520, 5880});
    design(*MSGdPJL, 2, 5, 2);
    CmdJL = addTo<QPushButton>(Frame1, u"CmdJL"_s, {120, 6360, 1740, 495}, u"新记录统计..."_s);
    Command2 = addTo<QPushButton>(Frame1, u"Command2"_s, {2010, 6360, 1740, 495}, u"导出EXCEL表..."_s);
    Command1 = addTo<QPushButton>(Frame1, u"Command1"_s, {3900, 6360, 1740, 495}, u"破记录统计..."_s);

    Frame2 = add<QGroupBox>(u"Frame2"_s, {6000, 120, 8400, 7020},
                            u"奖牌统计（提示：统计操作之前必须完成‘运动员成绩表’内的成绩总分汇总！)"_s);
    MSGdJP = addTo<ui::FlexGrid>(Frame2, u"MSGdJP"_s, {120, 330, 8160, 5880});
    design(*MSGdJP, 2, 10, 1);
    // Room for a school's full name, shown once for its rows.
    MSGdJP->setColWidth(0, 1800);
    Cmdtj = addTo<QPushButton>(Frame2, u"Cmdtj"_s, {120, 6360, 1740, 495}, u"统计奖牌..."_s);
    CmdExl = addTo<QPushButton>(Frame2, u"CmdExl"_s, {2010, 6360, 1740, 495}, u"导出EXCEL表..."_s);

    COMMAND3 = add<QPushButton>(u"COMMAND3"_s, {12720, 7200, 1680, 495}, u"关 闭"_s);

    ui::on(CmdJL, &QPushButton::clicked, this, &FrmPJL::CmdJL_Click);
    ui::on(Command2, &QPushButton::clicked, this, &FrmPJL::Command2_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmPJL::Command1_Click);
    ui::on(Cmdtj, &QPushButton::clicked, this, &FrmPJL::Cmdtj_Click);
    ui::on(CmdExl, &QPushButton::clicked, this, &FrmPJL::CmdExl_Click);
    ui::on(COMMAND3, &QPushButton::clicked, this, &FrmPJL::COMMAND3_Click);
}

void FrmPJL::Form_Load() {
    centre();
}

void FrmPJL::CmdJL_Click() {
    meet::MeetData& meet = meet::MeetData::current();
    honours::TextRows rows;
    const QString refusal = honours::newRecordList(meet.lists(), *meet.stored(db::records::table),
                                                   *meet.stored(db::athletes::table), rows);
    if (!refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    honours::fillGrid(*MSGdPJL, rows);
}

void FrmPJL::Command2_Click() {
    // Two co-holders' names and units run long: every cell prints whole.
    ui::GridSheetExport(*MSGdPJL, u"破记录统计表"_s, {.widenToText = true});
}

void FrmPJL::Command1_Click() {
    ui::FlexGrid& g = *MSGdPJL;
    if (g.colSel() != g.cols() - 1) {
        ui::msgBox(u"请点击第一列按行选取，如果要选多行请同时使用“SHIFT”键。"_s);
        return;
    }
    ui::Hourglass busy(this);
    // Each row is ranked in its own event's order, as its places were: there is no direction to ask.
    const honours::RecordBreakStatistics statistics(meet::MeetData::current().lists(),
                                                    *meet::MeetData::current().stored(db::athletes::table));
    const QStringList& headings = honours::recordBreakHeadings();
    if (g.cols() < headings.size()) {
        // The new record, holders and units of the list would stand under the headings of a best result:
        // a row the statistics have not run over holds nothing beside its standing record.
        for (int r = 1; r < g.rows(); ++r)
            for (int c = 3; c < g.cols(); ++c)
                g.setTextMatrix(r, c, {});
        g.setCols(static_cast<int>(headings.size()));
    }
    for (int c = 0; c < headings.size(); ++c)
        g.setTextMatrix(0, c, headings.at(c));
    // The heading row is never a record row, whatever the selection reaches.
    const int first = std::max(1, std::min(g.row(), g.rowSel()));
    const int last = std::max(g.row(), g.rowSel());
    QStringList unordered; // the events whose rows stay empty, each named once
    for (int r = first; r <= last; ++r) {
        const QString event = vb::trim(g.textMatrix(r, 1));
        const QStringList texts = statistics.row(vb::trim(g.textMatrix(r, 0)), event, g.textMatrix(r, 2));
        for (int i = 0; i < texts.size(); ++i)
            g.setTextMatrix(r, 3 + i, texts.at(i));
        if (const QString problem = statistics.orderProblem(event);
            !problem.isEmpty() && !unordered.contains(problem))
            unordered << problem;
    }
    const int base = g.colWidth(1);
    for (int c = 1; c <= g.cols() - 2; ++c) {
        qsizetype longest = 0;
        // The headings count as well: "第二名成绩" heads a column whose rows may all be empty.
        for (int r = 0; r < g.rows(); ++r)
            longest = std::max(longest, vb::trim(g.textMatrix(r, c)).size());
        g.setColWidth(c, base + 45 * static_cast<int>(longest));
    }
    if (!unordered.isEmpty()) ui::msgBox(u"下列项目的行未作破记录统计：\n"_s + unordered.join(u'\n'));
}

void FrmPJL::Cmdtj_Click() {
    meet::MeetData& meet = meet::MeetData::current();
    const meet::MeetLists& lists = meet.lists();
    honours::TextRows rows;
    ui::Hourglass busy(this);
    const QString refusal = honours::medalTally(lists, meet.readStored(honours::medalTallySource()), rows);
    if (!refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    // The last, unheaded column is never written: it keeps what it held.
    const int events = lists.EventCount();
    honours::fillGrid(*MSGdJP, rows, events + 4);
    honours::widenColumns(*MSGdJP, 2, events + 1, 1.2);
    honours::mergeUnitColumns(*MSGdJP, events + 3);
    honours::showUnitNamesWhole(*MSGdJP);
    honours::showColumnsWhole(*MSGdJP, events + 2, events + 3);
    honours::showLastColumn(*MSGdJP);
}

void FrmPJL::CmdExl_Click() {
    excel::SheetExport out(u"奖牌统计表"_s);
    ui::copyGridCells(*MSGdJP, out);
    // A class's full name and a unit's "1金1银1铜" read whole, before a unit's cells are merged.
    out.widenToText(MSGdJP->rows(), MSGdJP->cols());
    // The totals stand in the grid's last headed column, whatever the event count is now.
    excel::MergeAnswer merging = ui::askedMerge();
    honours::mergeUnitRuns(out.sheet(), MSGdJP->rows() + 2, {1, MSGdJP->cols() - 1}, merging);
    out.frame(MSGdJP->rows(), MSGdJP->cols(), true);
    out.hideDefaultSheets();
    ui::showSaved(out.save());
}

void FrmPJL::COMMAND3_Click() {
    hide();
}
