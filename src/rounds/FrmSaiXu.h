#pragma once

// The progress of every event and group through its rounds: its first-round heats or entries, and whether
// its final is at the results desk once, not at all or more than once. The same grid takes the round plan
// the user writes into chosen cells.

#include "platform/ui/Form.h"

class QGroupBox;
class QPushButton;

namespace layout {
struct WindowLayout;
}
namespace ui {
class ComboBox;
class FlexGrid;
class Label;
} // namespace ui

class FrmSaiXu : public ui::Form {
public:
    FrmSaiXu();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    QGroupBox* Frame2;
    ui::FlexGrid* MSgd1;
    QPushButton* Command2; // 赛程进度统计
    QPushButton* COMMAND3; // 关  闭
    ui::Label* Label3;     // the legend, shown once a count is done

    // The round plan.
    QGroupBox* Frame1;
    ui::Label* Label2;
    ui::ComboBox* Combo1;
    QPushButton* Command1; // 选  择
    QPushButton* CmdOK;    // 确  定

    // The progress count.
    void Command2_Click();
    void COMMAND3_Click();
    // Writes the picked round plan into the selected cells.
    void Command1_Click();
    void CmdOK_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};
