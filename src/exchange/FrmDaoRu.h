#pragma once

// The electronic entries: blank entry forms for the units and the import of their filled forms. The
// entries window's menu 电子报名(&M) opens it; closing it brings the entries window back.

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class Label;
}

class FrmDaoRu : public ui::Form {
public:
    FrmDaoRu();

    ui::Label* Label2;     // how electronic entry works
    QPushButton* Command2; // 关 闭

    // Hides the window and shows the entries window again.
    void Command2_Click();
};
