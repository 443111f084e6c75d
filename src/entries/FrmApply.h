#pragma once

// The entries window over table 运动员. Its recordset works in batch mode: the edits of every window to
// the entries stay pending until the entries window or the scoring commits them. Its load fills the sex,
// unit, group and event pickers and publishes UnitCount and UnitList.

#include "platform/ui/Form.h"

#include <array>

class QAction;

namespace ui {
class Adodc;
class ComboBox;
class DataGrid;
class GridPicker;
class TextBox;
} // namespace ui

class FrmApply : public ui::Form {
public:
    FrmApply();

    ui::Adodc* Adodc1;  // select * from 运动员, batch
    ui::DataGrid* DataGrid1;
    ui::TextBox* Text1;
    // The pickers laid over the grid's sex, event, unit and group cells.
    ui::ComboBox* CmbSex;
    ui::ComboBox* CmbXiang;
    ui::ComboBox* CmbUnit;
    ui::ComboBox* CmbZu;

    QAction* mnuExit;  // 确认并关闭

    // Commits the pending entries and hides the window; refuses while a picker is still open.
    void mnuExit_Click();
    // Commits the pending entries and refreshes the grid.
    void MnuReset_Click();
    // An open picker writes its value into its cell and closes, as when the focus leaves it.
    void closeOpenPickers();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    std::array<ui::GridPicker*, 4> m_pickers{};
};
