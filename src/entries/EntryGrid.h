#pragma once

// The grid over the athletes table, wherever a window shows it: only the six entry columns show; the
// result columns after them belong to the scoring and are kept out of sight (width 0).

namespace ui {
class DataGrid;
}

namespace entries {

void hideResultColumns(ui::DataGrid& grid);

} // namespace entries
