#pragma once

// The ruled heat box of the check-in and results prints: a header line (heat number, event, group, round),
// a grid of eight lanes with the rows 赛道 姓名 单位 编码 成绩 名次, and a 备注 line under it. The caller
// chooses the page, the orientation and the font; the box only draws lines and texts on the printer.

#include "checkin/PrintGrid.h"

#include <QString>

namespace checkin {

// Draws one box of the grid's heat with its left edge, top edge, width and height in the printer's units
// (twips). The box is eleven row units high and nine column units wide: two empty row units on top, the
// header band, the six ruled rows, then two row units for the note. Every text is placed by its top-left
// corner; a value too wide for its cell (or for the room before the next label) prints in a smaller font,
// and cut when even that is too wide, so it never runs into the next cell; a name or a unit stands whole,
// on one line as small as it must, or on two lines filling its row where they stand larger. A printer
// failure leaves the rest of the box undrawn and goes to the caller.
void PrintHeatSheet(const PrintGrid& grid, float left, float top, float width, float height,
                    const QString& note);

} // namespace checkin
