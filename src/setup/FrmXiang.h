#pragma once

// The events window over table 项目. Its load opens the events recordset that other windows read and
// publishes EventCount and EventList.

#include "platform/ui/Form.h"

namespace ui {
class Adodc;
class DataGrid;
} // namespace ui

class FrmXiang : public ui::Form {
public:
    FrmXiang();

    ui::Adodc* Adodc1;  // select * from 项目
    ui::DataGrid* DataGrid1;

protected:
    void Form_Load() override;
};
