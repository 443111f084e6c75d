#pragma once

#include "platform/excel/ReadBook.h"

#include <QString>

namespace excel {

// Reads an .xls workbook (the older binary format) through FreeXL: sheets in tab order, whole numbers and
// decimals as numbers, texts as texts, dates and times as their serial numbers. The format's saved active
// tab is not available, so the first sheet counts as the active one, and every sheet as visible. A file
// that cannot be read raises vb::Error whose description names the file and the reason.
ReadBook readXls(const QString& path);

// The same reading without the process of its own: a damaged file can bring this process down. Only for
// examining the reading itself, where a fault must show where it lies.
ReadBook readXlsInThisProcess(const QString& path);

} // namespace excel
