#pragma once

// Athletes entered in more than one event: the entries of every event on the diagonal, below it the
// entries of the row's event whose athlete (by name) is also entered in the column's event. Every press
// counts the entries stored at that moment.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class FlexGrid;
} // namespace ui

class FrmJX : public ui::Form {
public:
    FrmJX();

    ui::FlexGrid* MSgd1;
    QPushButton* Cmdtongji;
    QPushButton* Cmd0;
    QPushButton* CmdClose;
    QPushButton* Command1;

    void Cmdtongji_Click();
    void Cmd0_Click();
    void CmdClose_Click();
    void Command1_Click();

protected:
    void Form_Load() override;
};
