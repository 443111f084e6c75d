#pragma once

// Saved workbooks read by another program: a script run by Debian's own Python with openpyxl.

#include <QString>

namespace testsupport {

// True when /usr/bin/python3 can import openpyxl.
bool openpyxlAvailable();

// Runs `script` with `argument` as sys.argv[1] and gives what it printed, or "python failed: " and the
// reason.
QString runPython(const QString& script, const QString& argument);

// How each visible sheet of a saved workbook prints, as openpyxl reads it, one line a sheet:
//   项目表 landscape paper 9 fit 1x0 titles $1:$1 area $A$1:$K$40 margins 0.5,0.5,0.6,0.6 centred
// ("-" for a setting the file leaves out; "centred" only when the page is centred across).
QString printSetupsOf(const QString& path);

// How cells of a saved workbook show, as openpyxl reads them, one line a cell: its sheet and address, its
// value, then "shrink" where the cell shrinks its text to fit and "wrap" where it wraps it, with the height
// in points its row was given:
//   小组检录表!B4 迪丽热巴·艾买提 shrink
//   小组检录表!C5 初一(4)班科技创新实验班 wrap height 60
// `cells` are "sheet!address" texts.
QString cellLooksOf(const QString& path, const QStringList& cells);

// The cells of a sheet of a saved workbook whose text runs past the room its cell gives it, as the
// spreadsheet lays texts out (a Chinese character two units of a column's width, any other one; a merged
// cell as wide as its columns; a wrapped cell may grow downwards instead and is left out), one a cell:
//   A2 初一(4)班科技创新实验班 7.59
// Empty when every text stands whole.
QStringList textsPastTheirCells(const QString& path, const QString& sheet);

} // namespace testsupport
