#pragma once

// Writes a finished workbook model as one .xlsx file.

#include "platform/excel/Format.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace excel {

class Workbook;

// A resolved format as the file states it, in the file library's codes: alignments (0 when none),
// wrapping, shrinking, indent, rotation in degrees, the font size in points (0 for the standard size),
// the font's name, the number format (empty for General), the four sides' borders and the diagonal's
// type and border (0 when none).
struct FileFormat {
    uint8_t horizontal = 0;
    uint8_t vertical = 0;
    bool wrap = false;
    bool shrink = false;
    uint8_t indent = 0;
    int16_t rotation = 0;
    double fontSize = 0;
    QByteArray fontName;
    QByteArray numberFormat;
    uint8_t left = 0;
    uint8_t top = 0;
    uint8_t bottom = 0;
    uint8_t right = 0;
    uint8_t diagonalType = 0;
    uint8_t diagonalBorder = 0;
};
FileFormat fileFormatOf(const CellFormat& format, const Workbook& book);

// The height the file gives a row formatted as a whole, in points.
double fileRowHeight(const CellFormat& rowFormat);

// Writes the workbook to path (sheets in tab order, hidden sheets, the active sheet and each sheet's
// selection, merges, formats of cells, rows, columns and whole sheets, column widths, page setups: a
// sheet without one prints as a table fitted to the page width, PrintLayout.h) through a temporary
// file beside it and a rename, so that a failure never leaves a truncated file. A failure raises
// vb::Error 75 whose description says why; nothing is left behind then. Every text reads back as it was
// written (control characters and NUL included, through the spreadsheet's "_xHHHH_" escapes), except
// U+FFFE, U+FFFF and half a surrogate pair, which XML cannot carry: they read back as U+FFFD.
void writeXlsx(const Workbook& book, const QString& path);

} // namespace excel
