#pragma once

// The scoring-rules window over table 计分值表: the points of every scoring place per event and group. Its
// confirm has the owner of the meet's data put the stored rules in force (as every start does when the
// confirm would accept them).

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Adodc;
class ComboBox;
class DataGrid;
class Label;
} // namespace ui

namespace layout {
struct WindowLayout;
}

class FrmJFset : public ui::Form {
public:
    FrmJFset();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    ui::Label* Label1;
    ui::DataGrid* DGDjf;
    ui::Adodc* AdcJF; // select * from 计分值表
    ui::ComboBox* Combo1;
    QPushButton* Command2;
    QPushButton* COMMAND3;
    QPushButton* CmdDelAll;
    QPushButton* Command1;
    ui::ComboBox* CmbXiang;
    ui::ComboBox* CmbZu;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command4;
    QPushButton* Command5;

    void Command6_Click();
    void Command7_Click();
    void Command2_Click();
    void CmdDelAll_Click();
    void COMMAND3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command1_Click();

protected:
    void Form_Load() override;
    void Form_MouseMove(int, int, double, double) override;

private:
    void hideKeyColumn();
    // One row per event and group of the meet lists, events outer, then the view ordered by event.
    void addEveryPair();
    // Writes a scoring string into every selected row, in one transaction.
    void writeSelected(const QString& scoring);
};
