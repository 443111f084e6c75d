#pragma once

// The announcement panel: a frameless strip with the heat list, from which one heat goes on the display
// window (公告) or every heat in turn at an interval (轮显). Dragged by its own surface. Every announcement
// leaves it above the display and off the announced rows; it raises itself at every showing.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class ComboBox;
class Timer;
} // namespace ui

class FrmGG : public ui::Form {
public:
    FrmGG();

    ui::ComboBox* CmbxiaozuHao = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* COMMAND3 = nullptr;
    ui::Timer* Timer1 = nullptr;

    // Announces the heat picked in the list on the display window.
    void ggShow();

    void Command1_Click();
    void Command2_Click();
    void COMMAND3_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void Form_MouseUp(int button, int shift, double x, double y) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_dragging = false;
    double m_x0 = 0, m_y0 = 0;
};
