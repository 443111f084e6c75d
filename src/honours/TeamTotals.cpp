#include "honours/TeamTotals.h"

#include "db/TableAthletes.h"
#include "honours/UnitGroupEventGrid.h"
#include "meet/Places.h"
#include "platform/vb/Runtime.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace honours {

QString teamTotalsSource() {
    namespace col = db::athletes::col;
    return u"select "_s + QStringList{col::unit, col::group, col::event, col::total}.join(u", "_s) +
           u" from "_s + db::athletes::table;
}

namespace {

// The same sums come back across the grid (a unit's total stands on each of its group rows, many cells
// hold the same few points): each distinct sum is written out once.
class SumTexts {
public:
    const QString& of(double sum) {
        const auto [it, added] = m_texts.try_emplace(std::bit_cast<uint64_t>(sum));
        if (added) it->second = vb::cstr(sum);
        return it->second;
    }

private:
    std::unordered_map<uint64_t, QString> m_texts;
};

} // namespace

QString compileTeamTotals(const meet::MeetLists& lists, const ado::Recordset& entries, TextRows& rows) {
    SumTexts texts;
    // Each cell adds its entries' totals in table order, as a filter over the table would.
    return tallyEntries<double>(
        lists, entries, db::athletes::col::total, [](const vb::Variant& total) { return total.number(); },
        [&texts](double sum) { return sum != 0 ? texts.of(sum) : QString(); },
        [&texts](double sum) { return texts.of(sum); }, rows);
}

std::vector<QString> unitRanks(const QStringList& totals) {
    std::vector<double> values;
    values.reserve(static_cast<size_t>(totals.size()));
    for (const QString& total : totals)
        values.push_back(vb::val(total));
    std::vector<QString> ranks;
    ranks.reserve(values.size());
    for (const int16_t place : meet::placesAmong(values, meet::RankOrder::LargestFirst))
        ranks.push_back(place == 0 ? QString() : meet::placeText(place));
    return ranks;
}

} // namespace honours
