#pragma once

// The groups window over table 分组, in competition order. Its load opens the groups recordset that other
// windows read and publishes GroupCount and GroupList.

#include "platform/ui/Form.h"

namespace ui {
class Adodc;
class DataGrid;
} // namespace ui

class FrmZu : public ui::Form {
public:
    FrmZu();

    ui::Adodc* Adodc1;  // select * from 分组
    ui::DataGrid* DataGrid1;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void publishGroups();
};
