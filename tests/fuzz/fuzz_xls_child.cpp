// What the .xls reading program does with a file (FreeXL's reading, written as records) and the program's
// checking of those records, in this one process: fast enough for a long campaign, and a fault shows where
// it lies, in FreeXL or in our code.
#include "FuzzInput.h"
#include "platform/excel/FreeXlRecords.h"
#include "platform/excel/XlsReader.h"

#include <QFile>

#include <new>
#include <string>

namespace {

excel::ReadBook readInThisProcess(const QString& path) {
    std::string records;
    try {
        records = excel::freeXlRecords(QFile::encodeName(path).constData());
    } catch (const std::bad_alloc&) {
        // FreeXL's own shortage: the reading program ends with its out-of-memory status there, which the
        // program tells as a workbook too large, a refusal.
        return {};
    }
    return excel::bookFromXlsRecords(path, QByteArray::fromStdString(records));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWorkbook(data, size, QStringLiteral(".xls"), &readInThisProcess);
    return 0;
}
