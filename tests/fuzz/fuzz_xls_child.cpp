// What the .xls reading program does with a file (FreeXL's reading, written as records) and the program's
// checking of those records, in this one process: fast enough for a long campaign, and a fault shows where
// it lies, in FreeXL or in our code.
#include "FuzzInput.h"
#include "platform/excel/FreeXlRecords.h"
#include "platform/excel/XlsReader.h"

#include <QFile>

namespace {

excel::ReadBook readInThisProcess(const QString& path) {
    return excel::bookFromXlsRecords(
        path, QByteArray::fromStdString(excel::freeXlRecords(QFile::encodeName(path).constData())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWorkbook(data, size, QStringLiteral(".xls"), &readInThisProcess);
    return 0;
}
