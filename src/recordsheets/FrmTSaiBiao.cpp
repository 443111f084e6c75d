/*
 * Runs the record-sheet window: one button fills the on-screen grid from the entries, three others
 * write record sheets from it. A fill binds Adodc3 to the entry table, has the counts built as a
 * FieldGrid and copies them to MSgd1; a run reads MSgd1 back and passes it on with Adodc3's
 * recordset. The sheet buttons therefore depend on an earlier fill, which FieldGridFilled records.
 * During a run, m_running and the disabled buttons keep the window and its recordset in place.
 */
#include "recordsheets/FrmTSaiBiao.h"

#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Handler.h"
#include "platform/ui/WalkGuard.h"
#include "platform/ui/WorkbookDialogs.h"
#include "recordsheets/FieldGrid.h"

#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

FrmTSaiBiao::FrmTSaiBiao() {
    setCaption(u"田赛运动员记录表"_s);
    setScaleSize(9705, 7035);
    MSgd1 = add<ui::FlexGrid>(u"MSgd1"_s, {120, 120, 9495, 6135});
    MSgd1->setRows(2);
    MSgd1->setCols(2);
    MSgd1->setFixedRows(1);
    MSgd1->setFixedCols(1);
    CmdShowTS = add<QPushButton>(u"CmdShowTS"_s, {300, 6360, 1695, 375}, u"显示田赛项目组"_s);
    CmdExl = add<QPushButton>(u"CmdExl"_s, {2430, 6360, 1935, 375}, u"输出全部记录表..."_s);
    Cmd1EXL = add<QPushButton>(u"Cmd1EXL"_s, {4380, 6360, 1935, 375}, u"输出跳高类记录表..."_s);
    Cmd2EXL = add<QPushButton>(u"Cmd2EXL"_s, {6330, 6360, 2055, 375}, u"输出非跳高类记录表..."_s);
    CmdClose = add<QPushButton>(u"CmdClose"_s, {8400, 6360, 1215, 375}, u"关  闭"_s);
    // The data control works unseen: its design place lies below the buttons, at the window's edge.
    Adodc3 = add<ui::Adodc>(u"Adodc3"_s, {7800, 6960, 1815, 330});

    ui::on(CmdShowTS, &QPushButton::clicked, this, &FrmTSaiBiao::CmdShowTS_Click);
    ui::on(CmdExl, &QPushButton::clicked, this, &FrmTSaiBiao::CmdExl_Click);
    ui::on(Cmd1EXL, &QPushButton::clicked, this, &FrmTSaiBiao::Cmd1EXL_Click);
    ui::on(Cmd2EXL, &QPushButton::clicked, this, &FrmTSaiBiao::Cmd2EXL_Click);
    ui::on(CmdClose, &QPushButton::clicked, this, &FrmTSaiBiao::CmdClose_Click);
}

void FrmTSaiBiao::Form_Load() {
    // The flag lives outside the form, so it could still be set from an earlier window; a newly
    // loaded one has an empty grid and must be filled first.
    recordsheets::FieldGridFilled = false;
}

void FrmTSaiBiao::CmdShowTS_Click() {
    Adodc3->setConnectionString(meet::MeetData::current().connection());
    Adodc3->setRecordSource(u"select * from 运动员"_s);
    Adodc3->refresh();
    meet::MeetData& meet = meet::MeetData::current();
    // Comes before the fill, which reads the events' capacities from the lists.
    meet.publishEvents();
    const recordsheets::FieldGridFill fill = recordsheets::fillFieldGrid(Adodc3->recordset(), meet.lists());
    if (!fill.stop.isEmpty()) {
        ui::msgBox(fill.stop);
        return;
    }
    showGrid(fill.grid);
    recordsheets::FieldGridFilled = true;
}

// The grid takes the fill's size with every old text gone, so no row keeps a code of an earlier fill. It
// is refilled hidden: resized while on screen, the grid's heading panes lose their place beside its cells.
void FrmTSaiBiao::showGrid(const recordsheets::FieldGrid& grid) {
    // Asks for the grid's own hidden state, not isVisible(), which in Qt is also false while the
    // window itself is not on screen.
    const bool shown = !MSgd1->isHidden();
    MSgd1->hide();
    MSgd1->clear();
    MSgd1->setRows(grid.rows());
    MSgd1->setCols(grid.cols());
    // Only texts are written; clear() has already emptied the other cells.
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            if (!grid.text(r, c).isEmpty()) MSgd1->setTextMatrix(r, c, grid.text(r, c));
    for (int c = 1; c < grid.cols(); ++c)
        MSgd1->setColWidth(c, 1000);
    MSgd1->setColWidth(0, 1600);
    MSgd1->setVisible(shown);
}

recordsheets::FieldGrid FrmTSaiBiao::gridTexts() const {
    recordsheets::FieldGrid grid(MSgd1->rows(), MSgd1->cols());
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            grid.setText(r, c, MSgd1->textMatrix(r, c));
    return grid;
}

void FrmTSaiBiao::runSheets(recordsheets::SheetRun run) {
    const ui::WalkGuard guard(this, {CmdShowTS, CmdExl, Cmd1EXL, Cmd2EXL, CmdClose});
    m_running = true;
    // Resets the flag on every way out, an exception included, so the close box works again after
    // a run.
    const auto done = qScopeGuard([this] { m_running = false; });
    ui::DialogsAsking asking;
    // The window repaints between rows; no other handler starts until the run has ended.
    ui::showSaved(
        recordsheets::writeRecordSheets(gridTexts(), Adodc3->recordset(), run, asking, &ui::doEvents));
}

void FrmTSaiBiao::closeBoxClicked() {
    // A click during a run is dropped, not remembered, so the window stays open when the run ends.
    if (!m_running) unload();
}

bool FrmTSaiBiao::readyToRun() {
    if (!recordsheets::FieldGridFilled) {
        ui::msgBox(recordsheets::gridNotFilledMessage);
        return false;
    }
    ui::msgBox(recordsheets::closeOpenSheetsReminder);
    return true;
}

void FrmTSaiBiao::CmdExl_Click() {
    if (!readyToRun()) return;
    // Asked after the reminder; any answer but OK ends the click with nothing written.
    if (ui::msgBox(recordsheets::allSheetsQuestion, ui::MsgButtons::OKCancel) != ui::msg::OK) return;
    runSheets(recordsheets::SheetRun::All);
}

void FrmTSaiBiao::Cmd1EXL_Click() {
    if (readyToRun()) runSheets(recordsheets::SheetRun::HighJump);
}

void FrmTSaiBiao::Cmd2EXL_Click() {
    if (readyToRun()) runSheets(recordsheets::SheetRun::SixAttempt);
}

void FrmTSaiBiao::CmdClose_Click() {
    unload();
}
