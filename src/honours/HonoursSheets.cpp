#include "honours/HonoursSheets.h"

#include "platform/excel/SheetExport.h"
#include "platform/excel/Worksheet.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace honours {

namespace {

// A grid row without points: its 小计 empty or 0.
bool withoutPoints(const QString& subtotal) {
    const QString s = vb::trim(subtotal);
    return s.isEmpty() || vb::val(s) == 0;
}

} // namespace

void mergeUnitRuns(excel::Worksheet& sheet, int lastRow, const std::vector<int>& columns,
                   excel::MergeAnswer& answer) {
    int start = 1;
    QString runText = sheet.Cells(1, 1).Text();
    for (int k = 1; k <= lastRow; ++k) {
        const QString text = sheet.Cells(k, 1).Text();
        if (text == runText) continue;
        // Only the look of a unit's rows: the merge keeps the one value the run of cells shows.
        for (int c : columns)
            vb::resumeNext([&] { sheet.Range(sheet.Cells(start, c), sheet.Cells(k - 1, c)).Merge(answer); });
        start = k;
        runText = text;
    }
}

excel::SaveOutcome writeTeamTotalsSheet(const TextRows& grid, bool keepEmpty, excel::MergeAnswer& answer) {
    const int gridRows = static_cast<int>(grid.size());
    const int width = static_cast<int>(grid.front().size()); // events + 5
    excel::SheetExport out(u"团体总分"_s);
    for (int c = 1; c <= 14; ++c)
        out.scaleColumn(c, 0.6);
    QStringList headings{u"单位"_s, u"分组"_s};
    headings += grid.front().mid(2, width - 5);
    headings << u"小计"_s << u"总分"_s << u"名次"_s;
    for (int c = 0; c < width; ++c)
        out.set(1, c + 1, headings.value(c));
    for (int c = 1; c <= width; ++c)
        out.scaleColumn(c, 1.5);
    int k = 1;
    for (int i = 1; i < gridRows; ++i) {
        const QStringList& row = grid[static_cast<size_t>(i)];
        if (!keepEmpty && withoutPoints(row.value(width - 3))) continue;
        ++k;
        for (int c = 0; c < width; ++c)
            out.set(k, c + 1, row.value(c));
    }
    // A class's full name (初一(4)班科技创新实验班) and a relay's event code read whole, before a unit's
    // cells are merged.
    out.widenToText(k, width);
    mergeUnitRuns(out.sheet(), gridRows + 2, {1, width - 1, width}, answer);
    out.frame(k, width, true);
    return out.save();
}

} // namespace honours
