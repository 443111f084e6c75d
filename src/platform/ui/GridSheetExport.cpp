/*
 * Copies a flex grid's cells into a new sheet, formats the block, then saves it and shows the
 * outcome.
 */
#include "platform/ui/GridSheetExport.h"

#include "platform/excel/SheetExport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WorkbookDialogs.h"

namespace ui {

void copyGridCells(FlexGrid& grid, excel::SheetExport& out, int columns) {
    const int rows = grid.rows();
    // Columns asked for beyond the grid's own stay empty on the sheet.
    if (columns < 0 || columns > grid.cols()) columns = grid.cols();
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // text() reads the current cell, so row and column are set first. The grid counts from
            // 0 and the sheet from 1: grid cell (0, 2) lands in row 1, column 3.
            grid.setRow(r);
            grid.setCol(c);
            out.set(r + 1, c + 1, grid.text());
        }
    }
}

void GridSheetExport(FlexGrid& grid, const QString& sheetName, GridSheetChoices choices) {
    excel::SheetExport out(sheetName);
    copyGridCells(grid, out);
    out.frame(grid.rows(), grid.cols(), choices.outlined, choices.leftAligned);
    if (choices.widenToText) out.widenToText(grid.rows(), grid.cols());
    out.hideDefaultSheets();
    showSaved(out.save());
}

} // namespace ui
