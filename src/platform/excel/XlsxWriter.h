#pragma once

// Writes a finished workbook model as one .xlsx file.

#include <QString>

namespace excel {

class Workbook;

// Writes the workbook to path (sheets in tab order, hidden sheets, the active sheet and each sheet's
// selection, merges, formats of cells, rows, columns and whole sheets, column widths) through a temporary
// file beside it and a rename, so that a failure never leaves a truncated file. A failure raises
// vb::Error 75 whose description says why; nothing is left behind then.
void writeXlsx(const Workbook& book, const QString& path);

} // namespace excel
