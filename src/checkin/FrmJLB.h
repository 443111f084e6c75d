#pragma once

// The check-in progress window over the first-round and later-round heats. Its data control AdcM over
// 预备进程 is where the arrangement appends the first round's heats (through FirstRoundHeats.h); its
// button "编 排..." is the only way into the arrangement window.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Adodc;
class DataGrid;
} // namespace ui

class FrmJLB : public ui::Form {
public:
    FrmJLB();

    ui::DataGrid* DGdm; // the first-round heats
    ui::Adodc* AdcM;    // select * from 预备进程
    QPushButton* CmdBP; // 编 排...

    // Opens the arrangement window while the first round is still empty.
    void CmdBP_Click();
    // The first-round grid's column widths as fractions of its width.
    void gridSetWidth();

protected:
    void Form_Load() override;
};
