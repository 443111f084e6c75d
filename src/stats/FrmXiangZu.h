#pragma once

// Entries counted by event and group, into the program-wide EventGroupEntryCounts.

#include "platform/ui/Form.h"

namespace layout {
struct WindowLayout;
}

class FrmXiangZu : public ui::Form {
public:
    FrmXiangZu();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};
