#pragma once

// The progress of every event and group through its rounds.

#include "platform/ui/Form.h"

namespace layout {
struct WindowLayout;
}

class FrmSaiXu : public ui::Form {
public:
    FrmSaiXu();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

protected:
    void Form_Resize() override;
};
