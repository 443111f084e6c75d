#pragma once

// A readable text of a workbook model, for tests to compare with the expected sheet:
//
//   title "秩序册"                                  (only when the workbook has one)
//   sheet "项目表" visible active selection A1:F4
//     all: v=center                                  (whole-sheet format)
//     rows 1:4: size=24                              (whole-row formats, equal neighbours joined)
//     columns A: h=left                              (whole-column formats)
//     widths A=1.2 B=1.8 C:N=0.6                     (columns not at the standard width, in W0)
//     merge B1:M2
//     A1 text "项目码" | h=center v=center L=medium T=medium B=thin R=thin
//     B2 number 16
//     C3 empty | v=center L=thin
//
// Cells are listed row by row: every cell with a value, and every empty cell whose format is not the
// standard one. A cell's format is fully resolved (its own, its row's, its column's and the sheet's).

#include "platform/excel/Format.h"

#include <QString>

namespace excel {

class Workbook;
class Worksheet;

QString dump(const Workbook& book);
QString dump(const Worksheet& sheet);
// How the sheet prints, as it is written (printedPageSetup): "A4 landscape fit 1x0 titles 1:2 area A1:K40
// margins 0.5,0.5,0.6,0.6 centred pages from 52,102"; each part only when set, "" when nothing is.
QString describePageSetup(const Worksheet& sheet);
// "h=center v=center wrap size=24 font=黑体 fmt=@ L=thin T=medium"; "" for the standard format.
QString describe(const CellFormat& format, const Workbook& book);

} // namespace excel
