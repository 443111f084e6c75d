#include "honours/TeamTotals.h"

#include "db/TableAthletes.h"
#include "honours/UnitGroupEventGrid.h"
#include "meet/MeetLists.h"
#include "meet/Module1.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace honours {

QString compileTeamTotals(const MeetLists& lists, TextRows& rows) {
    ado::Recordset entries;
    if (QString refusal = openEntriesOfLists(lists, entries); !refusal.isEmpty()) return refusal;

    // Each cell adds its entries' totals in table order, as a filter over the table would.
    const UnitGroupEventGrid cells(lists);
    std::vector<double> sums(cells.cellCount(), 0.0);
    for (int r = 0; r < entries.recordCount(); ++r) {
        const vb::Variant total = entries.viewValue(r, db::athletes::pos::total);
        if (total.isMissing()) continue;
        for (int cell : cells.cellsOf(entries, r))
            sums[static_cast<size_t>(cell)] += total.number();
    }

    const int events = lists.EventCount;
    TextRows out = cells.headedRows(u"总计"_s);
    for (int u = 1; u <= lists.UnitCount; ++u) {
        double unitSum = 0;
        for (int g = 1; g <= lists.GroupCount; ++g) {
            QStringList& row = out[static_cast<size_t>(cells.row(u, g))];
            double rowSum = 0;
            for (int e = 1; e <= events; ++e) {
                const double sum = sums[static_cast<size_t>(cells.cell(u, g, e))];
                if (sum != 0) {
                    row[1 + e] = vb::cstr(sum);
                    rowSum += sum;
                }
            }
            row[events + 2] = vb::cstr(rowSum);
            unitSum += rowSum;
        }
        for (int g = 1; g <= lists.GroupCount; ++g)
            out[static_cast<size_t>(cells.row(u, g))][events + 3] = vb::cstr(unitSum);
    }
    rows = std::move(out);
    return {};
}

std::vector<QString> unitRanks(const QStringList& totals) {
    QStringList slots{QString()};
    slots += totals;
    std::vector<QString> ranks;
    ranks.reserve(static_cast<size_t>(totals.size()));
    for (int u = 1; u <= totals.size(); ++u) {
        const int rank = Module1::DenseRankDesc(static_cast<int16_t>(u), slots);
        ranks.push_back(rank == 0 ? QString() : QString::number(rank));
    }
    return ranks;
}

} // namespace honours
