#pragma once

// The certificate window: the wording of a certificate, a font and a batch (an event, a group or a unit),
// and the two print runs, the medallists of the batch and one place in every event. It also opens the
// certificate template designer.

#include "platform/ui/Form.h"

class QGroupBox;
class QPushButton;

namespace ui {
class ComboBox;
class Label;
class OptionButton;
class PictureBox;
class TextBox;
} // namespace ui

class FrmJiangZhang : public ui::Form {
public:
    FrmJiangZhang();

    ui::PictureBox* Picture1;
    ui::Label* Label14;
    ui::TextBox* Text1;
    ui::TextBox* Text2;
    ui::TextBox* Text3;
    ui::TextBox* Text4;
    ui::TextBox* Text5;
    QGroupBox* Frame1;
    ui::OptionButton* Option1;
    ui::OptionButton* Option2;
    ui::OptionButton* Option3;
    ui::ComboBox* CmbXiang;
    ui::ComboBox* CmbZu;
    ui::ComboBox* CmbUnit;
    QGroupBox* Frame2;
    ui::ComboBox* CmbFont;
    ui::OptionButton* Option4;
    ui::OptionButton* Option5;
    QPushButton* Command1;
    QPushButton* Cmd1;
    QPushButton* CmdTemplate;
    QPushButton* Command2;

    void Command1_Click();
    void Cmd1_Click();
    void Command2_Click();
    void CmdTemplate_Click();

protected:
    void Form_Load() override;
};
