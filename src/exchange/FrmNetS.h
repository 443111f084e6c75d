#pragma once

// The network entries: the meet's options on the entry server and the units' submissions.

#include "platform/ui/Form.h"

namespace layout {
struct WindowLayout;
}

class FrmNetS : public ui::Form {
public:
    FrmNetS();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();
};
