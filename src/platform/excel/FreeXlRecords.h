#pragma once

// The work of the .xls reading program: a workbook read through FreeXL, written as the records of
// XlsRecords.h. FreeXL trusts the record lengths and cell positions a file declares, and a damaged file can
// make it write out of bounds, so the program runs this only in a process of its own (XlsReader.h).

#include <string>

namespace excel {

// Raises std::bad_alloc when the reading needs more memory than the process may take, FreeXL's own
// shortage included.
std::string freeXlRecords(const char* path);

} // namespace excel
