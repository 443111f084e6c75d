#pragma once

// The events window over table 项目. Its load opens the events recordset that other windows read and
// publishes EventCount and EventList; "确  定" validates the table and publishes the event lists, heat
// capacities and combined events.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Adodc;
class DataGrid;
class Label;
class ListBox;
} // namespace ui

class FrmXiang : public ui::Form {
public:
    FrmXiang();

    ui::Label* Label1;
    ui::ListBox* LstXiang; // the 28 standard events
    ui::Label* LblXiang;
    QPushButton* CmdIns;
    QPushButton* CmdBz;
    ui::DataGrid* DataGrid1;
    ui::Adodc* Adodc1; // select * from 项目
    QPushButton* CmdAdd;
    QPushButton* CmdDel;
    QPushButton* CmdOK;
    QPushButton* Command1;

    // The position of a numeral in 一二三四五六七八九十, 0 when it is none.
    int xiangS(const QString& numeral) const;

    void CmdaDD_Click();
    void CmdIns_Click();
    void CmdBz_Click();
    void cmdDel_Click();
    void CmdOK_Click();
    void Command1_Click();

protected:
    void Form_Load() override;

private:
    void hideSpareColumns();
    bool hasCurrentRow() const;
};
