#pragma once

// What the statistics windows share: a count table shown in their flex grid, their own entries opened
// over the meet database, and their OK messages under the application's title.

#include "stats/EntryCounts.h"

#include <QString>

namespace ui {
class Adodc;
class FlexGrid;
} // namespace ui

namespace stats {

// The grid takes the table's size and every one of its texts.
void showCountGrid(ui::FlexGrid& grid, const CountGrid& counts);
// The grid's texts as a table, for the procedures that read the grid as laid out.
CountGrid gridTexts(const ui::FlexGrid& grid);
// Points the data control at the meet's 运动员 and reads the rows stored now.
void openEntries(ui::Adodc& control);

} // namespace stats
