#pragma once

// The record-sheet window ("田赛运动员记录表"): the grid of field events and non-lane races against the
// groups with their entry counts, and the buttons that write their officials' record sheets.

#include "platform/ui/Form.h"
#include "recordsheets/RecordSheetRuns.h"

class QPushButton;

namespace ui {
class Adodc;
class FlexGrid;
} // namespace ui

class FrmTSaiBiao : public ui::Form {
public:
    FrmTSaiBiao();

    ui::FlexGrid* MSgd1;
    ui::Adodc* Adodc3;      // select * from 运动员, bound by each fill
    QPushButton* CmdShowTS; // 显示田赛项目组
    QPushButton* CmdExl;    // 输出全部记录表...
    QPushButton* Cmd1EXL;   // 输出跳高类记录表...
    QPushButton* Cmd2EXL;   // 输出非跳高类记录表...
    QPushButton* CmdClose;  // 关  闭

    void CmdShowTS_Click();
    void CmdExl_Click();
    void Cmd1EXL_Click();
    void Cmd2EXL_Click();
    void CmdClose_Click();

protected:
    void Form_Load() override;
    // While a run walks the grid the window stays: its recordset is the one the run reads.
    void closeBoxClicked() override;

private:
    void showGrid(const recordsheets::FieldGrid& grid);
    recordsheets::FieldGrid gridTexts() const;
    // The readiness check and the reminder every sheet button begins with; false when the grid is not filled.
    bool readyToRun();
    // The run of a sheet button after the readiness check and the reminder, its buttons disabled.
    void runSheets(recordsheets::SheetRun run);

    bool m_running = false;
};
