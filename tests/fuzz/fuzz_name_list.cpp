// The pupils' workbook: units, names and sexes from row 2 down.
#include "FuzzInput.h"
#include "setup/NameListImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const excel::ReadBook::Sheet sheet = fuzz::sheetOf(fuzz::utf8(data, size));
    const QStringList units{QString(), QStringLiteral("一中"), QStringLiteral("二中"),
                            QStringLiteral("实验'学校")};
    (void)setup::readNameList(sheet, units);
    return 0;
}
