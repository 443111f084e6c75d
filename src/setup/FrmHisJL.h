#pragma once

// The historical-records window over table 历史记录: the standing record of every event and group. Its
// data control is the records recordset other windows read. An empty table is filled with one row per
// event and group when the window loads; "重 置" adds the pairs that are missing.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Adodc;
class DataGrid;
class Label;
} // namespace ui

class FrmHisJL : public ui::Form {
public:
    FrmHisJL();

    ui::Adodc* Adodc1; // select * from 历史记录
    ui::DataGrid* DataGrid1;
    ui::Label* Label1;
    QPushButton* CmdReFill;
    QPushButton* Command1;
    QPushButton* CmdOK;
    QPushButton* CmdEXCEL;

    void CmdReFill_Click();
    void Command1_Click();
    void CmdOK_Click();
    void CmdEXCEL_Click();
    void DataGrid1_HideKeyColumn();
    // A record typed into the grid must be a result: seconds or metres, or a time such as 2:25.
    void DataGrid1_BeforeColUpdate(int colIndex, bool& cancel);

protected:
    void Form_Load() override;
    void Form_MouseMove(int, int, double, double) override;

private:
    // Adds the event and group pairs of the meet lists that the table lacks, then shows the table sorted.
    void addMissingPairs();
};
