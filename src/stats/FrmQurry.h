#pragma once

// The query window over the entries.

#include "platform/ui/Form.h"

namespace layout {
struct WindowLayout;
}

class FrmQurry : public ui::Form {
public:
    FrmQurry();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

protected:
    void Form_Resize() override;
};
