#pragma once

// The programme booklet and the daily schedule.

#include "platform/ui/Form.h"

namespace layout {
struct WindowLayout;
}

class FrmCE : public ui::Form {
public:
    FrmCE();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

protected:
    void Form_Resize() override;
};
