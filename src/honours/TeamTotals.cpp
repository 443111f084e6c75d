/*
 * Compiles the team totals and ranks the units by them. tallyEntries fills the grid, while its
 * callbacks collect each unit's total and places taken, and the points of units the lists do not
 * hold. compileTeamTotals has to run first, since the standings it hands out are all that
 * unitRanks works from. Equal totals go by the counts of places; decidingPlace serves both the
 * ranking and the sentence that explains it, so the two agree.
 */
#include "honours/TeamTotals.h"

#include "db/TableAthletes.h"
#include "honours/UnitGroupEventGrid.h"
#include "meet/Places.h"
#include "meet/Points.h"
#include "platform/vb/Runtime.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

using namespace Qt::StringLiterals;

namespace honours {

QString teamTotalsSource() {
    namespace col = db::athletes::col;
    return u"select "_s +
           QStringList{col::unit, col::group, col::event, col::total, col::place, col::points}.join(u", "_s) +
           u" from "_s + db::athletes::table;
}

QString unlistedUnitsMessage(const std::vector<UnlistedUnit>& units) {
    if (units.empty()) return {};
    QStringList lines;
    for (const UnlistedUnit& u : units)
        lines << u"“"_s + u.unit + u"”："_s + QString::number(u.entries) + u" 条报名，"_s +
                     meet::pointsText(u.points) + u" 分"_s;
    return u"下列单位不在单位表中，其报名的得分未计入团体总分：\n"_s + lines.join(u'\n') +
           u"\n请在单位表中改正单位名称，或改正这些报名的单位，再汇编总分。"_s;
}

QString compileTeamTotals(const meet::MeetLists& lists, ado::RowReader entries, TextRows& rows,
                          std::vector<UnitStanding>& units, QString& unlisted) {
    namespace col = db::athletes::col;
    // Keyed by the bit pattern of the double, so a value that recurs among cells, subtotals and
    // totals is formatted once. textOf answers a reference into it, so it has to outlive the
    // tally.
    SumTexts<uint64_t> texts;
    const auto textOf = [&texts](const meet::PointsSum& sum) -> const QString& {
        const double value = sum.value();
        return texts.of(std::bit_cast<uint64_t>(value), [value] { return meet::pointsText(value); });
    };
    std::vector<meet::PointsSum> unitSums(static_cast<size_t>(std::max(lists.UnitCount(), 0)));
    std::vector<UnitStanding> standings(unitSums.size());
    const int placeAt = entries.fieldIndex(col::place), pointsAt = entries.fieldIndex(col::points);
    const int unitAt = entries.fieldIndex(col::unit);
    std::vector<UnlistedUnit> unlistedUnits;
    std::vector<meet::PointsSum> unlistedSums;
    QHash<QString, size_t> unlistedAt;
    // Cells are numbered unit by unit, so a division by this gives the unit: with 2 groups and 3
    // events a unit has 6 cells, and cell 13 belongs to unit index 2.
    const int cellsPerUnit = lists.GroupCount() * lists.EventCount();
    // The few place texts ("1" … "8") are read once each; a place past the scoring places took no share.
    ByStoredText<int> places([](const QString& text) {
        const int p = meet::readPlace(text);
        return p <= meet::maxScoringPlaces ? p : 0;
    });
    // Each cell adds its entries' totals in table order, as a filter over the table would.
    const QString refusal = tallyEntries<meet::PointsSum>(
        lists, entries, col::total,
        [](const ado::RowReader& entry, int at) {
            const vb::Variant total = entry.value(at);
            return total.isMissing() ? std::nullopt : std::optional(total.number());
        },
        [&textOf](const meet::PointsSum& sum) { return sum.isZero() ? QString() : textOf(sum); }, textOf,
        rows,
        [&](int cell, const ado::RowReader& entry, double total) {
            const size_t unit = static_cast<size_t>(cell / cellsPerUnit);
            // Added before the checks on places, so an entry without a scored place still counts
            // in its unit's total.
            unitSums[unit] += total;
            if (placeAt < 0 || pointsAt < 0) return;
            // An entry's place counts where its points were taken there.
            const vb::Variant points = entry.value(pointsAt);
            if (!points.isNumber() || !(points.number() > 0)) return;
            const int place = places.of(entry, placeAt);
            if (place != 0) ++standings[unit].placesTaken[size_t(place - 1)];
        },
        [&](const ado::RowReader& entry, double total) {
            // An entry worth 0 takes nothing from the totals, so it neither names its unit nor
            // raises the count.
            if (total == 0) return;
            const QString unit = entry.value(unitAt).text();
            auto found = unlistedAt.constFind(unit);
            if (found == unlistedAt.constEnd()) {
                // The size before the push_back is the index of the element added next;
                // unlistedUnits and unlistedSums grow together and share it.
                found = unlistedAt.insert(unit, unlistedUnits.size());
                unlistedUnits.push_back({unit});
                unlistedSums.emplace_back();
            }
            ++unlistedUnits[*found].entries;
            unlistedSums[*found] += total;
        });
    // On a refusal `units` and `unlisted` keep what they held, since both are assigned only below.
    if (!refusal.isEmpty()) return refusal;
    for (size_t u = 0; u < unlistedUnits.size(); ++u)
        unlistedUnits[u].points = unlistedSums[u].value();
    unlisted = unlistedUnitsMessage(unlistedUnits);
    rows.front()[lists.EventCount() + 4] = u"名次"_s;
    for (size_t u = 0; u < standings.size(); ++u) {
        // Unit names are read from index 1 of UnitList, so standing 0 takes entry 1.
        standings[u].unit = vb::trim(lists.UnitList.value(qsizetype(u) + 1));
        standings[u].total = unitSums[u].value();
    }
    units = std::move(standings);
    return {};
}

namespace {

// "第一名" … "第十五名".
QString placeName(int place) {
    static const QString digits = u"一二三四五六七八九"_s;
    QString number;
    // 10 gives 十, 15 gives 十五 and 23 gives 二十三: a single ten is written without a digit before it.
    // Holds for places 1 to 99.
    if (place >= 10) number = (place >= 20 ? QString(digits[place / 10 - 1]) : QString()) + u'十';
    if (place % 10 != 0) number += digits[place % 10 - 1];
    return u"第"_s + number + u'名';
}

// The first place whose count tells two units apart (from 0), or -1 when none does.
int decidingPlace(const UnitStanding& a, const UnitStanding& b) {
    // {2, 1, 0} against {2, 0, 3} answers 1, the second places; the third places are then not
    // looked at.
    for (size_t p = 0; p < a.placesTaken.size(); ++p)
        if (a.placesTaken[p] != b.placesTaken[p]) return int(p);
    return -1;
}

// One run of units with the same total, in the order of their places: the units named, then, for each
// two that follow one another, what put the first ahead, or that they share the place.
QString tieLine(const std::vector<UnitStanding>& units, const std::vector<size_t>& run) {
    QStringList named;
    for (size_t u : run)
        named << units[u].unit;
    QString line = named.join(u'、') + u"总分同为 "_s + meet::pointsText(units[run.front()].total) + u" 分"_s;
    // Relies on the run being in place order: where two neighbours differ, the first has more of
    // the deciding place, so it is named as the one ahead without comparing the counts again.
    for (size_t k = 1; k < run.size(); ++k) {
        const size_t a = run[k - 1], b = run[k];
        const int p = decidingPlace(units[a], units[b]);
        line += k == 1 ? u"，"_s : u"；"_s;
        if (p < 0) {
            line += units[a].unit + u"与"_s + units[b].unit + u"各名次的个数都相同，名次并列"_s;
            continue;
        }
        line += units[a].unit + placeName(p + 1) + u" "_s + QString::number(units[a].placesTaken[size_t(p)]) +
                u" 个，"_s + units[b].unit + u" "_s + QString::number(units[b].placesTaken[size_t(p)]) +
                u" 个，"_s + units[a].unit + u"列前"_s;
    }
    return line;
}

} // namespace

UnitRanks unitRanks(const std::vector<UnitStanding>& units) {
    std::vector<double> totals;
    totals.reserve(units.size());
    for (const UnitStanding& u : units)
        totals.push_back(u.total);
    // More first places go ahead, then more second places, and so on.
    const auto ahead = [&units](size_t a, size_t b) {
        const int p = decidingPlace(units[a], units[b]);
        return p >= 0 && units[a].placesTaken[size_t(p)] > units[b].placesTaken[size_t(p)];
    };
    const std::vector<int16_t> places = meet::placesAmong(totals, meet::RankOrder::LargestFirst, ahead);

    UnitRanks out;
    out.places.reserve(places.size());
    for (const int16_t place : places)
        out.places.push_back(place == 0 ? QString() : meet::placeText(place));

    // The units with a place in the order of their places, then each run of the same total named.
    std::vector<size_t> order;
    // Units without a place, those with a total of 0, are left out, so they are not reported as a
    // tie.
    for (size_t u = 0; u < places.size(); ++u)
        if (places[u] != 0) order.push_back(u);
    // Places go by total first, so equal totals end up side by side and the loop below can take
    // them as one run: 50, 50, 30 gives a run of two, which gets a line, and a run of one, which
    // does not. Being stable, the sort keeps units that share a place in unit order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return places[a] < places[b]; });
    QStringList lines;
    for (size_t first = 0; first < order.size();) {
        size_t end = first + 1;
        while (end < order.size() && meet::sameValue(totals[order[end]], totals[order[first]]))
            ++end;
        if (end - first > 1)
            lines << tieLine(units, std::vector<size_t>(order.begin() + std::ptrdiff_t(first),
                                                        order.begin() + std::ptrdiff_t(end)));
        first = end;
    }
    if (!lines.isEmpty())
        out.ties = u"名次已排出。总分相同的单位以获第一名多者列前，第一名相同时比第二名，依此类推：\n"_s +
                   lines.join(u'\n');
    return out;
}

} // namespace honours
