#include "meet/ScoringRules.h"

#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace meet {

namespace {

// The points a piece names: digits only, blanks around them allowed; nullopt for anything else.
std::optional<int16_t> placePoints(const QString& piece) {
    const QString digits = vb::trim(piece);
    if (digits.isEmpty() || digits.size() > 3) return std::nullopt;
    int points = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        points = points * 10 + (c.unicode() - u'0');
    }
    if (points > maxPlacePoints) return std::nullopt;
    return static_cast<int16_t>(points);
}

} // namespace

ScoringRead readScoringString(const QString& scoring) {
    ScoringRead out;
    const qsizetype slashes = scoring.count(u'/');
    // Points beyond the last place the rules hold would be lost without a word; a string of thousands of
    // places is a damaged cell, not rules.
    if (slashes > maxScoringPlaces) {
        out.tooManyPlaces = static_cast<int>(std::min<qsizetype>(slashes, std::numeric_limits<int>::max()));
        return out;
    }
    const QStringList pieces = scoring.split(u'/');
    const int places = static_cast<int>(pieces.size()) - 1;
    out.cell.PlaceCount = static_cast<int16_t>(places);
    for (int k = 1; k <= places; ++k) {
        const QString& value = pieces[k - 1];
        if (value.isEmpty()) {
            out.emptyPlace = k;
            return out;
        }
        const std::optional<int16_t> points = placePoints(value);
        if (!points) {
            out.badPlace = k;
            out.badPiece = value;
            return out;
        }
        out.cell.Points[static_cast<size_t>(k)] = *points;
    }
    // Every value ends with its "/": text after the last one is a value cut short or a slip of the hand.
    if (!vb::trim(pieces.back()).isEmpty()) {
        out.badPlace = places + 1;
        out.badPiece = pieces.back();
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
    for (int i = 1; i <= lists.EventCount(); ++i) {
        for (int j = 1; j <= lists.GroupCount(); ++j) {
            const QString& e = lists.EventList[i];
            const QString& g = lists.GroupList[j];
            const auto found = firstRow.constFind({e, g});
            if (found == firstRow.constEnd() || found->text().isEmpty()) {
                out.unscoredPairs << e + g;
                continue;
            }
            const ScoringRead read = readScoringString(found->text());
            if (read.refused()) {
                ScoringConfirm refused;
                refused.refusal = e + u" "_s + g + u"组的计分设置有误"_s;
                if (read.tooManyPlaces != 0)
                    refused.refusal +=
                        u"：计分名次有%1个，最多只能有%2个"_s.arg(read.tooManyPlaces).arg(maxScoringPlaces);
                else if (read.badPlace > read.cell.PlaceCount)
                    refused.refusal += u"：最后一个“/”之后还有“%1”"_s.arg(read.badPiece);
                else if (read.badPlace != 0)
                    refused.refusal += u"：第%1名的分值“%2”不是0到%3之间的整数"_s.arg(read.badPlace)
                                           .arg(read.badPiece)
                                           .arg(maxPlacePoints);
                refused.refusal += u",请修改!"_s;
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
