#include "honours/HonoursSheets.h"

#include "platform/excel/Worksheet.h"
#include "platform/vb/Error.h"

#include <optional>

namespace honours {

void mergeUnitRuns(excel::Worksheet& sheet, int lastRow, const std::vector<int>& columns) {
    std::optional<bool> once;
    int start = 1;
    QString runText = sheet.Cells(1, 1).Text();
    for (int k = 1; k <= lastRow; ++k) {
        const QString text = sheet.Cells(k, 1).Text();
        if (text == runText) continue;
        for (int c : columns)
            vb::resumeNext([&] { sheet.Range(sheet.Cells(start, c), sheet.Cells(k - 1, c)).Merge(once); });
        start = k;
        runText = text;
    }
}

} // namespace honours
