#include "honours/RecordBreakStatistics.h"

#include "db/TableAthletes.h"
#include "honours/NewRecords.h"
#include "meet/EventCode.h"
#include "meet/Places.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace honours {

namespace {

constexpr size_t placeCount = 8;
constexpr int shownPlaces = 3;

} // namespace

const QStringList& recordBreakHeadings() {
    static const QStringList headings = [] {
        QStringList h = newRecordHeadings().mid(0, 3);
        for (const QString& place : {u"第一名"_s, u"第二名"_s, u"第三名"_s})
            h << place + u"成绩"_s << place + u"姓名"_s << place + u"单位"_s;
        return h << u"破记录"_s;
    }();
    return headings;
}

RecordBreakStatistics::RecordBreakStatistics(const meet::MeetLists& lists, const ado::Recordset& entries)
    : m_lists(lists) {
    namespace pos = db::athletes::pos;
    for (int r = 0; r < entries.recordCount(); ++r) {
        const QString event = storedText(entries, r, pos::event);
        const QString group = storedText(entries, r, pos::group);
        const QString name = entries.viewValue(r, pos::name).text();
        const QString text = storedText(entries, r, pos::finalResult);
        const meet::ResultReading reading = meet::readResult(text);
        // The athlete is named only when the result is no result: a large meet reads every entry.
        if (reading.isInvalid())
            meet::resultValue(text, meet::lanePlace(event, group, {}, {}, 0) + u' ' + name);
        const double result = reading.value;
        if (result == 0) continue;
        const int place = meet::readPlace(storedText(entries, r, pos::place));
        Candidates& found = m_byEventAndGroup[{event, group}];
        found.placesStored = found.placesStored || place > 0;
        found.entries.push_back({result, r, place, name, entries.viewValue(r, pos::unit).text()});
    }
    // By stored place where the final has them, an entry without one after them; then best first in the
    // event's own order; among equal results the later entry first, as a walk that lets each equal value
    // take the place over leaves it. An event without an order is left unranked.
    for (auto found = m_byEventAndGroup.begin(); found != m_byEventAndGroup.end(); ++found) {
        const QString& event = found.key().first;
        if (!orderProblem(event).isEmpty()) continue;
        const meet::RankOrder order = meet::resultOrder(lists, event);
        const bool byPlace = found->placesStored;
        const auto placeKey = [byPlace](const Candidate& c) {
            return byPlace && c.place > 0 ? c.place : std::numeric_limits<int>::max();
        };
        std::stable_sort(found->entries.begin(), found->entries.end(),
                         [order, &placeKey](const Candidate& a, const Candidate& b) {
                             if (placeKey(a) != placeKey(b)) return placeKey(a) < placeKey(b);
                             if (!meet::sameValue(a.result, b.result))
                                 return order == meet::RankOrder::SmallestFirst ? a.result < b.result
                                                                                : a.result > b.result;
                             return a.order > b.order;
                         });
    }
}

QString RecordBreakStatistics::orderProblem(const QString& event) const {
    return meet::resultOrderProblem(m_lists, event);
}

QStringList RecordBreakStatistics::row(const QString& group, const QString& event,
                                       const QString& standing) const {
    if (!orderProblem(event).isEmpty()) return QStringList(shownPlaces * 3 + 1, QString());
    const meet::RankOrder order = meet::resultOrder(m_lists, event);
    static const Candidates none;
    const auto found = m_byEventAndGroup.constFind({event, group});
    const Candidates& candidates = found == m_byEventAndGroup.constEnd() ? none : *found;
    const std::vector<Candidate>& entries = candidates.entries;

    // The place of each candidate in their order: as stored, or ranked over the eight best.
    std::vector<int> places;
    if (candidates.placesStored) {
        for (const Candidate& c : entries)
            places.push_back(c.place);
    } else {
        std::vector<double> values; // places 1..8, a place without a candidate 0
        for (size_t p = 0; p < placeCount; ++p)
            values.push_back(p < entries.size() ? entries[p].result : 0.0);
        const std::vector<int16_t> ranked = meet::placesAmong(values, order);
        places.assign(ranked.begin(), ranked.begin() + std::ptrdiff_t(std::min(entries.size(), placeCount)));
    }
    const meet::ResultForm form = meet::resultFormOf(m_lists, event);
    QStringList out;
    std::optional<double> best;
    for (int k = 1; k <= shownPlaces; ++k) {
        QString result, holders, units;
        bool any = false;
        for (size_t p = 0; p < places.size(); ++p) {
            if (places[p] != k) continue;
            const Candidate& c = entries[p];
            holders += (any ? u"+"_s : QString()) + c.holder;
            units += (any ? u"+"_s : QString()) + c.unit;
            result = meet::resultDisplayText(c.result, form);
            if (k == 1) best = c.result;
            any = true;
        }
        out << result << holders << units;
    }

    QString verdict;
    if (meet::isMissingResult(standing)) {
        // Nothing stands to be broken: the best result is no new record, and the verdict says why.
        verdict = u"无原记录"_s;
    } else if (best) {
        // A standing record typed as a time ("2:26") is the seconds it names.
        const double before =
            meet::resultValue(standing, u"历史记录 "_s + meet::lanePlace(event, group, {}, {}, 0));
        const bool beaten = order == meet::RankOrder::SmallestFirst ? *best < before : *best > before;
        verdict = beaten ? out.front() : u"无"_s;
    }
    out << verdict;
    return out;
}

} // namespace honours
