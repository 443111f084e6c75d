#pragma once

// The athletes' results window: its grid shows the entries recordset of the entries window, where the
// scoring writes the final results, places, points, medals and totals.

#include "platform/ui/Form.h"

namespace ui {
class DataGrid;
}

class frmBaoming : public ui::Form {
public:
    frmBaoming();

    ui::DataGrid* DataGrid1;

protected:
    void Form_Load() override;
};
