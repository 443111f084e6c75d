// A workbook file the user picks, read by the in-process .xlsx reader.
#include "FuzzInput.h"
#include "platform/excel/XlsxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWorkbook(data, size, QStringLiteral(".xlsx"), &excel::readXlsx);
    return 0;
}
