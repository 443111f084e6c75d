#pragma once

// The name-list import window over table 名单: the pupils of every unit for the entry forms' name lists,
// imported from the active sheet of a workbook, tested against the meet's units, or emptied.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Adodc;
class DataGrid;
class Label;
} // namespace ui

class FrmINname : public ui::Form {
public:
    FrmINname();

    ui::Adodc* Adodc1; // select * from 名单
    ui::DataGrid* DataGrid1;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    QPushButton* CMDIN;
    QPushButton* cmdDel;
    QPushButton* Command1;

    void CMDIN_Click();
    void cmdDel_Click();
    void Command1_Click();

protected:
    void Form_Load() override;

private:
    void hideKeyColumn();
};
