#include "honours/RecordBreakStatistics.h"

#include "db/TableAthletes.h"
#include "meet/Module1.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace honours {

namespace {

constexpr int placeCount = 8;
constexpr int shownRanks = 3;

QString key(const QString& event, const QString& group) {
    return event + u'\n' + group;
}

} // namespace

float MX(float int1, float int2) {
    return int1 != 0 && int2 < int1 ? int1 : int2;
}

float MN(float int1, float int2) {
    return int1 != 0 && int1 < int2 ? int1 : int2;
}

RecordBreakStatistics::RecordBreakStatistics(bool smallestFirst) : m_smallestFirst(smallestFirst) {
    ado::Recordset entries;
    openStored(entries, db::athletes::table);
    namespace pos = db::athletes::pos;
    for (int r = 0; r < entries.recordCount(); ++r) {
        const QString result = storedText(entries, r, pos::finalResult);
        if (result.isEmpty() || vb::val(result) == 0) continue;
        m_byEventAndGroup[key(storedText(entries, r, pos::event), storedText(entries, r, pos::group))]
            .push_back({static_cast<float>(vb::val(result)), r, entries.viewValue(r, pos::name).text(),
                        entries.viewValue(r, pos::unit).text()});
    }
    // Best first; among equal results the later entry first, as a walk that lets each equal value take
    // the place over leaves it.
    for (auto& candidates : m_byEventAndGroup)
        std::stable_sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
            if (a.result != b.result) return m_smallestFirst ? a.result < b.result : a.result > b.result;
            return a.order > b.order;
        });
}

QStringList RecordBreakStatistics::row(const QString& group, const QString& event,
                                       const QString& standing) const {
    static const std::vector<Candidate> none;
    const auto found = m_byEventAndGroup.constFind(key(event, group));
    const std::vector<Candidate>& candidates = found == m_byEventAndGroup.constEnd() ? none : *found;

    QStringList results{QString()}; // slots 1..8, as the dense ranks read them
    for (int p = 0; p < placeCount; ++p)
        results << vb::strSingle(
            p < static_cast<int>(candidates.size()) ? candidates[static_cast<size_t>(p)].result : 0.0f);
    QStringList out;
    for (int k = 1; k <= shownRanks; ++k) {
        QString result, holders, units;
        bool any = false;
        for (int p = 1; p <= placeCount; ++p) {
            const int rank = m_smallestFirst ? Module1::DenseRankAsc(static_cast<int16_t>(p), results)
                                             : Module1::DenseRankDesc(static_cast<int16_t>(p), results);
            if (rank != k) continue;
            const Candidate& c = candidates[static_cast<size_t>(p - 1)];
            holders += (any ? u"+"_s : QString()) + c.holder;
            units += (any ? u"+"_s : QString()) + c.unit;
            result = results.at(p);
            any = true;
        }
        out << result << holders << units;
    }

    const QString best = vb::trim(out.front());
    QString verdict;
    if (!vb::trim(standing).isEmpty() && !best.isEmpty()) {
        const double now = vb::val(best);
        const double before = vb::val(vb::trim(standing));
        verdict = (m_smallestFirst ? now < before : now > before) ? best : u"无"_s;
    }
    out << verdict;
    return out;
}

} // namespace honours
