#pragma once

// The historical-records window over table 历史记录: the standing record of every event and group. Its
// data control is the records recordset other windows read.

#include "platform/ui/Form.h"

namespace ui {
class Adodc;
class DataGrid;
} // namespace ui

class FrmHisJL : public ui::Form {
public:
    FrmHisJL();

    ui::Adodc* Adodc1;  // select * from 历史记录
    ui::DataGrid* DataGrid1;

protected:
    void Form_Load() override;
};
