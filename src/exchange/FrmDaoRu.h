#pragma once

// The electronic entries: blank entry forms for the units and the import of their filled forms, as Excel
// sheets or as text files. The entries window's menu 电子报名(&M) opens it; closing it brings the entries
// window back. The pupils of 名单 are read once when it loads and serve every blank form until it unloads.

#include "exchange/EntryFormRows.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QPushButton;

namespace ui {
class FlexGrid;
class Label;
class MultiLineTextBox;
} // namespace ui

class FrmDaoRu : public ui::Form {
public:
    FrmDaoRu();

    ui::Label* Label2;           // how electronic entry works
    ui::FlexGrid* Grid1;         // the example form; its heading row heads every form
    QPushButton* CmdSave;        // EXCEL空白报名表文件
    QPushButton* CmdDaoRu;       // 导 入
    QPushButton* Command2;       // 关 闭
    QGroupBox* Frame1;           // the text forms
    QPushButton* Command1;       // write a unit's blank text form
    QPushButton* COMMAND3;       // 导入前预览
    QPushButton* Command4;       // 导入
    ui::MultiLineTextBox* Text1; // the previewed text form

    void CmdSave_Click();
    void CmdDaoRu_Click();
    // Hides the window and shows the entries window again.
    void Command2_Click();
    void Command1_Click();
    void COMMAND3_Click();
    void Command4_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void fillExample();

    exchange::PupilSnapshot m_pupils;
};
