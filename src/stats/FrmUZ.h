#pragma once

// Entries counted by unit and group, a combined event once through its own entry. Every press counts the
// entries stored at that moment.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Adodc;
class FlexGrid;
class Label;
} // namespace ui

class FrmUZ : public ui::Form {
public:
    FrmUZ();

    ui::FlexGrid* MSgd1;
    ui::Label* Label1;
    QPushButton* Cmdtongji;
    QPushButton* CmdEXCEL;
    ui::Adodc* Adodc1; // select * from 运动员, read again at every press

    void Cmdtongji_Click();
    void CmdEXCEL_Click();

protected:
    void Form_Load() override;
};
