// The program's side of an .xls reading: whatever the reading program hands back (any bytes, records cut
// short, too many, an end by a failing status or a signal), the program survives and reports it. A
// stand-in plays the reading program (xls_stand_in.cpp), so that no fault of FreeXL's reaches this
// target's verdict: FreeXL's own reading is fuzz_xls_child's.
#include "FuzzInput.h"
#include "platform/excel/XlsReader.h"
#include "platform/shell/Files.h"

#include <QDir>

namespace {

excel::ReadBook readThroughTheStandIn(const QString& path) {
    static const excel::XlsReading standIn{
        .program = QDir(shell::executableFolder()).filePath(QStringLiteral("xls_stand_in")),
        .timeoutMs = 30000,
        .maxBytes = 1 << 20,
    };
    return excel::readXls(path, standIn);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWorkbook(data, size, QStringLiteral(".xls"), &readThroughTheStandIn);
    return 0;
}
