#pragma once

// The results table and the venue workstations' sheets: 添加 appends a heat row by hand or imports a venue
// result sheet in the table's column layout, 导出 writes the table as the sheet "主席台统计表", which also
// serves the venues as their template.

namespace ado {
class Recordset;
}
namespace ui {
class Asking;
class DataGrid;
} // namespace ui

namespace resultsdesk {

// 添加: asks by hand or from a workbook, then adds through the results recordset and refreshes the grid.
void addHeatRows(ado::Recordset& heats, ui::DataGrid& grid, ui::Asking& user);

// 导出: every row of the results table into a new workbook, saved and shown to the user.
void exportHeatsSheet(ado::Recordset& heats);

} // namespace resultsdesk
