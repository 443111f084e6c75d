#pragma once

// The team totals by unit, group and event: the compilation into the grid, the units' places, the sheet
// "团体总分" and the web page, both made from the grid as compiled.

#include "honours/HonoursTables.h"
#include "honours/TeamTotals.h"
#include "platform/ui/Form.h"

class QPushButton;

namespace layout {
struct WindowLayout;
}
namespace ui {
class CheckBox;
class FlexGrid;
class Label;
} // namespace ui

class FrmZF : public ui::Form {
public:
    FrmZF();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    ui::FlexGrid* MSgdZF = nullptr;
    ui::Label* Label1 = nullptr;
    ui::CheckBox* Check1 = nullptr;
    QPushButton* CmdZF = nullptr;
    QPushButton* CmdZfXu = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* CmdWeb = nullptr;
    QPushButton* CmdClear = nullptr;
    QPushButton* CmdClose = nullptr;

    void CmdZF_Click();
    void CmdZfXu_Click();
    void CmdPrint_Click();
    void CmdWeb_Click();
    void CmdClear_Click();
    void CmdClose_Click();
    void MSgdZF_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    // Whether the grid holds a compilation: false (after a message) when it holds none.
    bool compiled();
    // The grid's texts when it holds a compilation: false (after a message) when it holds none.
    bool compiledGrid(honours::TextRows& rows);

    // The height of a unit's block at the last compilation; 0 while the grid holds none.
    int m_compiledGroups = 0;
    // What the units' places go by, from the last compilation, in unit order.
    std::vector<honours::UnitStanding> m_standings;
};
