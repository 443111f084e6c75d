// A workbook file the user picks, read by the in-process .xlsx reader.
#include "FuzzInput.h"
#include "platform/excel/ReadBook.h"
#include "platform/excel/XlsxReader.h"
#include "platform/vb/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::asFile(data, size, QStringLiteral(".xlsx"));
    if (path.isEmpty()) return 0;
    try {
        const excel::ReadBook book = excel::readXlsx(path);
        for (int s = 0; s < book.sheetCount(); ++s)
            (void)book.sheet(s).usedRows();
    } catch (const vb::Error&) {
    }
    return 0;
}
