#pragma once

// Athletes (not entries) counted by unit and group, relays left out, with the names counted. The entries
// are those stored when the window loads.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Adodc;
class FlexGrid;
class Label;
} // namespace ui

class FrmRsUnit : public ui::Form {
public:
    FrmRsUnit();

    ui::FlexGrid* MSgd1;
    ui::Label* Label1;
    QPushButton* Cmdtj;
    QPushButton* Cmd0;
    QPushButton* CmdEXCEL;
    ui::Adodc* Adodc1; // select * from 运动员, read at load

    void Cmdtj_Click();
    void Cmd0_Click();
    void CmdEXCEL_Click();

protected:
    void Form_Load() override;
};
