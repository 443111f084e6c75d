// What the .xls reading process does with a file (FreeXL's reading, handed on as records) and the program's
// decoding of those records, in this one process: fast enough for a long campaign, and a fault shows where
// it lies, in FreeXL or in our code.
#include "FuzzInput.h"
#include "platform/excel/XlsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWorkbook(data, size, QStringLiteral(".xls"), &excel::readXlsInThisProcess);
    return 0;
}
