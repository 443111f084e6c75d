#pragma once

// New records and the medal tally: the record grid with the new-record list, the record-break statistics
// and their sheet, the medal grid with the tally and its sheet. The window keeps its designed layout;
// "关 闭" hides it with both grids as they are, the close box unloads it.

#include "platform/ui/Form.h"

class QGroupBox;
class QPushButton;

namespace ui {
class FlexGrid;
}

class FrmPJL : public ui::Form {
public:
    FrmPJL();

    QGroupBox* Frame1 = nullptr;
    ui::FlexGrid* MSGdPJL = nullptr;
    QPushButton* CmdJL = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    ui::FlexGrid* MSGdJP = nullptr;
    QPushButton* Cmdtj = nullptr;
    QPushButton* CmdExl = nullptr;
    QPushButton* COMMAND3 = nullptr;

    void CmdJL_Click();
    void Command2_Click();
    void Command1_Click();
    void Cmdtj_Click();
    void CmdExl_Click();
    void COMMAND3_Click();

protected:
    void Form_Load() override;
};
