// A .xls file the user picks: read in a process of its own, whose end, however it comes, the program
// survives and reports.
#include "FuzzInput.h"
#include "platform/excel/ReadBook.h"
#include "platform/excel/XlsReader.h"
#include "platform/vb/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::asFile(data, size, QStringLiteral(".xls"));
    if (path.isEmpty()) return 0;
    try {
        const excel::ReadBook book = excel::readXls(path);
        for (int s = 0; s < book.sheetCount(); ++s)
            (void)book.sheet(s).usedRows();
    } catch (const vb::Error&) {
    }
    return 0;
}
