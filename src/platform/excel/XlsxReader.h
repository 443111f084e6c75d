#pragma once

#include "platform/excel/CellBook.h"
#include "platform/excel/ReadBook.h"

#include <QString>

namespace excel {

// Reads an .xlsx workbook (Office Open XML): sheets in tab order with their hidden state, the active tab,
// every cell's stored value (texts as stored, numbers as numbers, booleans, formulas by their last computed
// value, error cells as ""). A file that is missing, not a zip archive or damaged raises vb::Error whose
// description names the file and the reason; so does a file beyond the bounds of the reading (its size,
// the unpacked bytes of all parts, the parsed tree of one part, the cells of all sheets, the number of
// tabs), which keep any file within about a second and a few hundred MB.
ReadBook readXlsx(const QString& path);
// The same reading, its cells kept as the file holds them (CellBook) without the model made of them.
CellBook readXlsxCells(const QString& path);

} // namespace excel
