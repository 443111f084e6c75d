#pragma once

// What a window says about the workbooks its writers hand to the user, and what it asks for them: the
// outcome of a save, the spreadsheet's question before a merge discards values, the open dialog of a
// workbook to read and what is said of one that cannot be read. The workbook layer itself says nothing.

#include "platform/excel/CellBook.h"
#include "platform/excel/Range.h"
#include "platform/excel/ReadBook.h"
#include "platform/excel/SaveOutcome.h"

#include <QString>

#include <optional>

namespace ui {

// Shows what a save came to, in this order: the cells or sheets the writer had to skip; then for each
// workbook the failure that kept it from its file ("无法写入文件：…" with the reason), or else opens the file
// with the desktop's spreadsheet program and names where it was saved when no program opens it.
void showSaved(const excel::SaveOutcome& saved);

// The merge answer of one export: the spreadsheet's question asked in an OK/Cancel box the first time a
// merge would discard values, the answer kept for the rest of the export.
excel::MergeAnswer askedMerge();

// The spreadsheet's own open dialog: the chosen workbook's path, "" for Cancel.
QString askWorkbookPath();

class Asking;

// The workbook the user chooses in the open dialog, read: nothing for Cancel, and nothing once a file that
// cannot be read has been told, the same way in every window: the window's own first sentence
// (`unreadable`), then the reading's reason, the file and why, on a line of its own.
std::optional<excel::ReadBook> readAskedWorkbook(Asking& user, const QString& unreadable);
// The same, its cells kept as the file holds them (excel::CellBook).
std::optional<excel::CellBook> readAskedWorkbookCells(Asking& user, const QString& unreadable);

} // namespace ui
