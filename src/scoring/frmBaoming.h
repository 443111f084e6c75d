#pragma once

// The athletes' results window: its grid shows the entries recordset of the entries window, where the
// scoring writes the final results, places, points, medals and totals.

#include "platform/ui/Form.h"

namespace ui {
class DataGrid;
}

namespace layout {
struct WindowLayout;
}

class frmBaoming : public ui::Form {
public:
    frmBaoming();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    ui::DataGrid* DataGrid1;

protected:
    void Form_Load() override;
};
