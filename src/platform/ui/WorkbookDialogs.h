#pragma once

// What a window says about the workbooks its writers hand to the user, and what it asks for them: the
// outcome of a save, the spreadsheet's question before a merge discards values, the open dialog of a
// workbook to read. The workbook layer itself says nothing.

#include "platform/excel/Range.h"
#include "platform/excel/SaveOutcome.h"

#include <QString>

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

} // namespace ui
