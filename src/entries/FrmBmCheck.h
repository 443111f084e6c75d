#pragma once

// The entry limits window: three checks of the shared entries against limits the user types each time
// (entries per unit, event and group; events per athlete; combined-event athletes entering nothing else),
// one tab each. A check that walks to the end closes the window; nothing typed is kept.

#include "entries/EntryLimits.h"
#include "platform/ui/Form.h"

#include <functional>

class QGroupBox;
class QPushButton;

namespace ui {
class Label;
class OptionButton;
class TabStrip;
class TextBox;
} // namespace ui

class FrmBmCheck : public ui::Form {
public:
    FrmBmCheck();

    ui::TabStrip* TabStrip1;
    QGroupBox* Frame1; // 个人
    ui::Label* Label1;
    ui::TextBox* Text2;
    ui::Label* Label3;
    QPushButton* CmdSexCheck;
    QGroupBox* Frame2; // 单位
    ui::Label* Label2;
    ui::TextBox* Text1;
    QPushButton* CmdRsCheck;
    QGroupBox* Frame3; // 全能
    ui::Label* Label5;
    ui::OptionButton* Option1;
    ui::OptionButton* Option2;
    ui::Label* Label4;
    QPushButton* CmdQnCheck;

    void TabStrip1_Click();
    void CmdRsCheck_Click();
    void CmdSexCheck_Click();
    void CmdQnCheck_Click();

protected:
    void Form_Load() override;

private:
    void showFrame(QGroupBox* frame);
    void runCheck(const std::function<entries::LimitCheckEnd()>& check);
};
