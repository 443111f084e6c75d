#pragma once

// Writes a finished workbook model as one .xlsx file.

#include <QString>

namespace excel {

class Workbook;

// Writes the workbook to path (sheets in tab order, hidden sheets, the active sheet and each sheet's
// selection, merges, formats of cells, rows, columns and whole sheets, column widths, page setups: a
// sheet without one prints as a table fitted to the page width, PrintLayout.h) through a temporary
// file beside it and a rename, so that a failure never leaves a truncated file. A failure raises
// vb::Error 75 whose description says why; nothing is left behind then. Every text reads back as it was
// written (control characters and NUL included, through the spreadsheet's "_xHHHH_" escapes), except
// U+FFFE, U+FFFF and half a surrogate pair, which XML cannot carry: they read back as U+FFFD.
void writeXlsx(const Workbook& book, const QString& path);

} // namespace excel
