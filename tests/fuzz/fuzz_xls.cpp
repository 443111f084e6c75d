// A .xls file the user picks: read in a process of its own, whose end, however it comes, the program
// survives and reports.
#include "FuzzInput.h"
#include "platform/excel/XlsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWorkbook(data, size, QStringLiteral(".xls"), &excel::readXls);
    return 0;
}
