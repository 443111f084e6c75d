#pragma once

// The units window over table 单位. Its load opens the units recordset that the entries window, the
// refill of the entry pickers and other windows read. Units are added from two text boxes, moved up and
// down with everything they carry, and confirmed: names cleaned, codes checked, missing entry passwords
// made, UnitCount and UnitList published, and a unit renamed while rows name it carried through those rows
// after a question (setup/UnitRenames.h), or given its name back.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Adodc;
class DataGrid;
class Label;
class TextBox;
} // namespace ui

namespace layout {
struct WindowLayout;
}

class FrmUnit : public ui::Form {
public:
    FrmUnit();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    ui::Adodc* Adodc1; // select * from 单位
    ui::DataGrid* DataGrid1;
    ui::Label* Label1;
    ui::TextBox* TxtName;
    ui::Label* Label2;
    ui::TextBox* TxtDH;
    QPushButton* CmdAdd;
    QPushButton* CmdDel;
    QPushButton* CmdUP;
    QPushButton* CmdDown;
    QPushButton* CmdHide;
    QPushButton* Cmdshow;
    QPushButton* CmdOK;
    QPushButton* CmdEXCEL;
    QPushButton* CmdMMbiao;

    void CmdaDD_Click();
    void cmdDel_Click();
    void CmdUP_Click();
    void CmdDown_Click();
    void CmdHide_Click();
    void Cmdshow_Click();
    void CmdOK_Click();
    void CmdEXCEL_Click();
    void CmdMMbiao_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Resize() override;

private:
    // Exchanges the whole current unit with its neighbour (-1 above, +1 below) in one transaction.
    void moveUnit(int step);
};
