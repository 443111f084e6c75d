#pragma once

// The team totals by unit, group and event.

#include "platform/ui/Form.h"

namespace layout {
struct WindowLayout;
}

class FrmZF : public ui::Form {
public:
    FrmZF();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};
