#pragma once

// The check-in window's print button: the record sheet of the special heat selected in its first-round
// grid, the athletes' names from the shared entries.

namespace ado {
class Recordset;
}
namespace ui {
class Asking;
class DataGrid;
} // namespace ui

namespace recordsheets {

// Reads the one selected row of `grid` (over `heats`, 预备进程) and runs printSpecialHeat with the names of
// every entry the shared entries recordset holds, its pending changes included and its filter ignored;
// neither that recordset's current row nor the heats' moves. Shows what the save came to.
void printSelectedSpecialHeat(const ui::DataGrid& grid, const ado::Recordset& heats, ui::Asking& asking);

} // namespace recordsheets
