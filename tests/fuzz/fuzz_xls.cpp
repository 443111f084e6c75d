// A .xls file the user picks: read in a process of its own, whose end, however it comes, the program
// survives and reports.
#include "platform/excel/ReadBook.h"
#include "platform/excel/XlsReader.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryFile file(QStringLiteral("/tmp/fuzz-xls-XXXXXX.xls"));
    if (!file.isOpen() && !file.open()) return 0;
    file.resize(0);
    file.seek(0);
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.flush();
    try {
        const excel::ReadBook book = excel::readXls(file.fileName());
        for (int s = 0; s < book.sheetCount(); ++s)
            (void)book.sheet(s).usedRows();
    } catch (const vb::Error&) {
    }
    return 0;
}
