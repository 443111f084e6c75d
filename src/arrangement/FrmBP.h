#pragma once

// The arrangement window: the heat capacity of every event in a grid over 项目, and the two methods that
// turn the entries into the first round's heats in 预备进程.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Adodc;
class DataGrid;
class Label;
} // namespace ui

class FrmBP : public ui::Form {
public:
    FrmBP();

    ui::Label* Label1;
    ui::Label* Label3;
    ui::Label* Label2;
    ui::Label* Label4;
    ui::Label* Label6;
    ui::Label* Label7;
    ui::DataGrid* DataGrid1;
    ui::Adodc* Adodc1;     // select * from 项目
    QPushButton* CmdBP0;   // balanced
    QPushButton* Command1; // larger first
    QPushButton* COMMAND3; // 关闭

    void CmdBP0_Click();
    void Command1_Click();
    void COMMAND3_Click();

protected:
    void Form_Load() override;

private:
    enum class Method { Balanced, LargerFirst };
    void arrange(Method method);
    void setButtonsEnabled(bool enabled);

    bool m_running = false;
};
