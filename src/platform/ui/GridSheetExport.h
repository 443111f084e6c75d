#pragma once

// What a flex grid shows, handed to the user as a sheet of a new workbook: every cell copied with its own
// text (heading cells and merged cells alike, each on its own sheet cell), the block centred or
// left-aligned, framed, selected, and the default sheets hidden; then saved and its outcome shown.
//
//   ui::GridSheetExport(*MSgd1, u"单位项目运动员统计表"_s);
//   ui::GridSheetExport(*MSgd1, u"单位运动员统计表"_s, {.leftAligned = true, .outlined = false});

#include <QString>

namespace excel {
class SheetExport;
}

namespace ui {

class FlexGrid;

struct GridSheetChoices {
    bool leftAligned = false; // the block's texts to the left instead of centred
    bool outlined = true;     // a medium frame around the thin lines
    bool widenToText = false; // every column as wide as its longest text, none cut off by its neighbour
};

// Copies grid cell (r, c) to sheet cell (r + 1, c + 1) for every row and the first `columns` columns
// (all of the grid's columns when negative), each made the grid's current cell in turn, so the grid ends
// on the last cell copied. Texts go over exactly as the grid holds them.
void copyGridCells(FlexGrid& grid, excel::SheetExport& out, int columns = -1);

// The whole export into a new visible workbook with one sheet of the given name, saved and shown
// (showSaved).
void GridSheetExport(FlexGrid& grid, const QString& sheetName, GridSheetChoices choices = {});

} // namespace ui
