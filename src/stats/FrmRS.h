#pragma once

// Entries counted by unit and event.

#include "platform/ui/Form.h"

namespace layout {
struct WindowLayout;
}

class FrmRS : public ui::Form {
public:
    FrmRS();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

protected:
    void Form_Resize() override;
};
