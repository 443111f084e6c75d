#pragma once

// The groups window over table 分组, in competition order. Its load opens the groups recordset that other
// windows read and publishes GroupCount and GroupList; the move buttons change the competition order and
// "确  定" validates the table and publishes the group lists.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Adodc;
class ComboBox;
class DataGrid;
class Label;
} // namespace ui

class FrmZu : public ui::Form {
public:
    FrmZu();

    ui::Label* Label1;
    ui::Label* Label2;
    ui::ComboBox* Combo1; // the name "添  加" adds
    QPushButton* CmdAdd;
    ui::DataGrid* DataGrid1;
    ui::Adodc* Adodc1; // select * from 分组
    QPushButton* CmdDown;
    QPushButton* CmdUP;
    QPushButton* CmdDel;
    QPushButton* Command1;

    void CmdaDD_Click();
    void cmdDel_Click();
    void CmdUP_Click();
    void CmdDown_Click();
    void Command1_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void hideSpareColumns();
    // Exchanges the codes of the current row and its neighbour (+1 below, -1 above) in one transaction;
    // the neighbour, now holding the moved group, stays current.
    void moveGroup(int step);
};
