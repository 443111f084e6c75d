#include "meet/ScoringRules.h"

#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace meet {

ScoringRead readScoringString(const QString& scoring) {
    ScoringRead out;
    const QStringList pieces = scoring.split(u'/');
    const int places = static_cast<int>(pieces.size()) - 1; // text after the last "/" belongs to no place
    if (places > 32767) vb::raise(vb::err::Overflow);
    out.cell.PlaceCount = static_cast<int16_t>(places);
    for (int k = 1; k <= places; ++k) {
        const QString& value = pieces[k - 1];
        if (value.isEmpty()) {
            out.emptyPlace = k;
            return out;
        }
        if (k <= 15) {
            int16_t points = 0;
            // A value beyond 16 bits leaves the place at 0 points.
            vb::resumeNext([&] { points = vb::cint(vb::val(value)); });
            out.cell.Points[static_cast<size_t>(k)] = points;
        }
    }
    return out;
}

ScoringConfirm confirmScoring(const MeetLists& lists, const std::vector<ScoringRuleRow>& rows) {
    QHash<EventGroup, vb::Variant> firstRow;
    for (const ScoringRuleRow& row : rows) {
        const EventGroup key{row.event.text(), row.group.text()};
        if (!firstRow.contains(key)) firstRow.insert(key, row.scoring);
    }

    ScoringConfirm out;
    for (int i = 1; i <= lists.eventScanEnd(); ++i) {
        for (int j = 1; j <= lists.groupScanEnd(); ++j) {
            const QString& e = lists.EventList[i];
            const QString& g = lists.GroupList[j];
            const auto found = firstRow.constFind({e, g});
            if (found == firstRow.constEnd() || found->text().isEmpty()) {
                out.unscoredPairs << e + g;
                continue;
            }
            const ScoringRead read = readScoringString(found->text());
            if (read.emptyPlace != 0) {
                ScoringConfirm refused;
                refused.refusal = e + u" "_s + g + u"组的计分设置有误,请修改!"_s;
                return refused;
            }
            out.cells.insert({e, g}, read.cell);
        }
    }

    if (out.unscoredPairs.isEmpty()) {
        out.summary = u"计分设置全部完成!"_s;
    } else {
        // A meet without rules lists hundreds of pairs: the box names the first ones and counts the rest,
        // so it still fits on the screen.
        QString list;
        const int shown = std::min(static_cast<int>(out.unscoredPairs.size()), summaryPairLimit);
        for (int p = 0; p < shown; ++p)
            list += out.unscoredPairs[p] + u","_s;
        if (out.unscoredPairs.size() > shown)
            list += u"……共"_s + vb::str(static_cast<double>(out.unscoredPairs.size())) + u" 组"_s;
        out.summary = u"除下列项目组没有计分外,计分设置完成! 没有计分的是: "_s + list;
    }
    return out;
}

ScoringConfirm confirmStoredScoring(const MeetLists& lists, const std::vector<ScoringRuleRow>& rows) {
    if (!rows.empty()) return confirmScoring(lists, rows);
    ScoringConfirm refused;
    refused.refusal = emptyScoringTableMessage;
    refused.emptyTable = true;
    return refused;
}

} // namespace meet
