#pragma once

// The honours' grids and the rows of texts their statistics make.

#include "honours/HonoursTables.h"

namespace ui {
class FlexGrid;
}

namespace honours {

// Sizes the grid to the rows (rows × the first row's length) and writes the first `columns` texts of
// every row (all when negative); the cells beyond keep what they held.
void fillGrid(ui::FlexGrid& grid, const TextRows& rows, int columns = -1);

// Widens columns first..last to `factor` times their width, each to the nearest whole twip.
void widenColumns(ui::FlexGrid& grid, int first, int last, double factor);

// Merging restricted to columns, on for the unit's name in column 0 and its total.
void mergeUnitColumns(ui::FlexGrid& grid, int totalColumn);

// Column 0 as wide as the longest unit name it holds, so that a class named like 初一(4)班科技创新实验班
// reads whole; never wider than half the grid, so that the points stay in sight.
void showUnitNamesWhole(ui::FlexGrid& grid);

// Columns first..last each as wide as its longest text, so that a unit's "11金13银14铜" reads whole; never
// narrower than they are, nor wider than a quarter of the grid.
void showColumnsWhole(ui::FlexGrid& grid, int first, int last);

// Scrolls the cells to their right end, so that the last column (a unit's total, its place) stands in
// sight beside the unit's name however many events come before it.
void showLastColumn(ui::FlexGrid& grid);

} // namespace honours
