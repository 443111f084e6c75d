#pragma once

#include "platform/excel/CellBook.h"
#include "platform/excel/ReadBook.h"

#include <QString>

#include <functional>
#include <optional>

namespace vb {
class Error;
}

namespace excel {

// Reads a workbook the user picked, .xlsx or .xls, told apart by the file's content rather than its name
// (a renamed file still opens). The file is read whole and closed. A file that is missing, of another kind
// or damaged raises vb::Error whose description names the file and the reason.
ReadBook openWorkbook(const QString& path);
// The same reading, its cells kept as the file holds them, for a reader that takes one sheet row by row.
CellBook openWorkbookCells(const QString& path);

// Reads the workbook the user chose (the window asks, ui::askWorkbookPath). Nullopt for "" (Cancel), and
// for a file that cannot be read once `refused` has been handed the error that names the file and the
// reason. A book it gives has an active sheet.
std::optional<ReadBook> readChosenWorkbook(const QString& path,
                                           const std::function<void(const vb::Error&)>& refused);
std::optional<CellBook> readChosenWorkbookCells(const QString& path,
                                                const std::function<void(const vb::Error&)>& refused);

} // namespace excel
