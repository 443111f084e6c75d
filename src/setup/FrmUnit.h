#pragma once

// The units window over table 单位. Its load opens the units recordset that the entries window, the
// refill of the entry pickers and other windows read.

#include "platform/ui/Form.h"

namespace ui {
class Adodc;
class DataGrid;
} // namespace ui

class FrmUnit : public ui::Form {
public:
    FrmUnit();

    ui::Adodc* Adodc1;  // select * from 单位
    ui::DataGrid* DataGrid1;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Resize() override;
};
