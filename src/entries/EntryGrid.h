#pragma once

// The grid over the athletes table, wherever a window shows it: only the six entry columns show; the
// result columns after them belong to the scoring and are kept out of sight (width 0). A name typed into
// it is stored as every road reads a name.

namespace ui {
class DataGrid;
}

namespace entries {

void hideResultColumns(ui::DataGrid& grid);

// The grid's guard before a typed value is written: a 姓名 is written as it reads (entries::typedName); a
// text that holds no name is refused with a message, the cell keeping its name.
void readTypedName(ui::DataGrid& grid, int colIndex, bool& cancel);

} // namespace entries
