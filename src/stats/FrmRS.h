#pragma once

// Entries counted by unit, group and event: one row per unit and group, one column per event, totals on
// the right and below. The entries are those stored when the window loads.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Adodc;
class FlexGrid;
class Label;
} // namespace ui

namespace layout {
struct WindowLayout;
}

class FrmRS : public ui::Form {
public:
    FrmRS();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    ui::FlexGrid* MSgd1;
    ui::Label* Label1;
    QPushButton* Cmdtj;
    QPushButton* CmdEXCEL;
    ui::Adodc* Adodc1; // select * from 运动员, read at load

    void Cmdtj_Click();
    void CmdEXCEL_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};
