#include "honours/TeamTotals.h"

#include "db/TableAthletes.h"
#include "honours/UnitGroupEventGrid.h"
#include "meet/Module1.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace honours {

QString compileTeamTotals(const MeetLists& lists, TextRows& rows) {
    // Each cell adds its entries' totals in table order, as a filter over the table would.
    return tallyEntries<double>(
        lists, db::athletes::pos::total, [](const vb::Variant& total) { return total.number(); },
        [](double sum) { return sum != 0 ? vb::cstr(sum) : QString(); },
        [](double sum) { return vb::cstr(sum); }, rows);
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
