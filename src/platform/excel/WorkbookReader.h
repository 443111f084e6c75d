#pragma once

#include "platform/excel/ReadBook.h"

#include <QString>

namespace excel {

// Reads a workbook the user picked, .xlsx or .xls, told apart by the file's content rather than its name
// (a renamed file still opens). The file is read whole and closed. A file that is missing, of another kind
// or damaged raises vb::Error whose description names the file and the reason.
ReadBook openWorkbook(const QString& path);

// The spreadsheet's own open dialog, through the installed dialogs: the chosen path, "" for Cancel.
QString askWorkbookPath();

} // namespace excel
