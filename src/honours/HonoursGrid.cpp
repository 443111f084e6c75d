/*
 * Fills, merges, widens and scrolls the honours' grids. fillGrid sets the size first; the other
 * helpers work on the columns it leaves, and showLastColumn belongs after any widening.
 */
#include "honours/HonoursGrid.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"

#include <QScrollBar>

#include <cmath>

namespace honours {

void fillGrid(ui::FlexGrid& grid, const TextRows& rows, int columns) {
    // With no rows the grid stays as it is; front() on an empty vector would be undefined.
    if (rows.empty()) return;
    const int width = static_cast<int>(rows.front().size());
    grid.setRows(static_cast<int>(rows.size()));
    grid.setCols(width);
    if (columns < 0 || columns > width) columns = width;
    // value(c) gives an empty text where a row is shorter than the first.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < columns; ++c)
            grid.setTextMatrix(r, c, rows[static_cast<size_t>(r)].value(c));
}

void widenColumns(ui::FlexGrid& grid, int first, int last, double factor) {
    for (int c = first; c <= last && c < grid.cols(); ++c)
        grid.setColWidth(c, static_cast<int>(std::nearbyint(grid.colWidth(c) * factor)));
}

void mergeUnitColumns(ui::FlexGrid& grid, int totalColumn) {
    grid.setMergeCells(3);
    grid.setMergeCol(0, true);
    if (totalColumn < grid.cols()) grid.setMergeCol(totalColumn, true);
}

void showUnitNamesWhole(ui::FlexGrid& grid) {
    // The grid's width is in pixels and the column's limit in twips, hence the conversion.
    grid.widenColToText(0, ui::pxToTwipsX(grid.width()) / 2);
}

void showColumnsWhole(ui::FlexGrid& grid, int first, int last) {
    for (int c = first; c <= last && c < grid.cols(); ++c)
        grid.widenColToText(c, ui::pxToTwipsX(grid.width()) / 4);
}

void showLastColumn(ui::FlexGrid& grid) {
    // The grid keeps its scroll range current with every change of its columns.
    QScrollBar* across = grid.horizontalScrollBar();
    across->setValue(across->maximum());
}

} // namespace honours
