#pragma once

// The merge step of the medal and team-totals sheets: a unit's rows stand one under another with its name
// in column 1, and each run of equal names is merged into one cell in that column and in the unit's other
// columns. Every merge that would discard values takes the export's answer to the spreadsheet's question
// (the window asks it once, ui::askedMerge: OK merges them all, Cancel leaves them all unmerged).

#include "honours/HonoursTables.h"
#include "platform/excel/SaveOutcome.h"

#include <vector>

namespace excel {
class MergeAnswer;
class Worksheet;
} // namespace excel

namespace honours {

// Walks sheet rows 1 to lastRow; where the text of column 1 changes, the run above is merged in each of
// `columns` (1-based), in that order. A one-row run merges nothing. Failing merges are skipped.
void mergeUnitRuns(excel::Worksheet& sheet, int lastRow, const std::vector<int>& columns,
                   excel::MergeAnswer& answer);

// The sheet "团体总分" of a new visible workbook from the compiled team-totals grid (row 0 its headings):
// its own heading row, the grid's rows (those without points, 小计 empty or 0, only when `keepEmpty`),
// every column as wide as its longest text (excel::SheetExport::widenToText), the unit, total and place
// columns merged per unit, the block framed down to its last written row. The default sheets stay visible.
// Answers the save of the workbook.
excel::SaveOutcome writeTeamTotalsSheet(const TextRows& grid, bool keepEmpty, excel::MergeAnswer& answer);

} // namespace honours
