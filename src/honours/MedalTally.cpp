#include "honours/MedalTally.h"

#include "db/TableAthletes.h"
#include "honours/UnitGroupEventGrid.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"

using namespace Qt::StringLiterals;

namespace honours {

MedalCount medalsOf(const QString& medal) {
    return {medal.contains(u'金') ? 1 : 0, medal.contains(u'银') ? 1 : 0, medal.contains(u'铜') ? 1 : 0};
}

QString medalCellText(const MedalCount& c) {
    QString s;
    if (c.gold != 0) s += QString::number(c.gold) + u'金';
    if (c.silver != 0) s += QString::number(c.silver) + u'银';
    if (c.bronze != 0) s += QString::number(c.bronze) + u'铜';
    return s;
}

QString medalSumText(const MedalCount& c) {
    return QString::number(c.gold) + u'金' + QString::number(c.silver) + u'银' + QString::number(c.bronze) +
           u'铜';
}

QString medalTally(const MeetLists& lists, TextRows& rows) {
    ado::Recordset entries;
    if (QString refusal = openEntriesOfLists(lists, entries); !refusal.isEmpty()) return refusal;

    const UnitGroupEventGrid cells(lists);
    std::vector<MedalCount> counts(cells.cellCount());
    namespace pos = db::athletes::pos;
    for (int r = 0; r < entries.recordCount(); ++r) {
        const vb::Variant medal = entries.viewValue(r, pos::medal);
        if (medal.isMissing()) continue;
        for (int cell : cells.cellsOf(entries, r))
            counts[static_cast<size_t>(cell)] += medalsOf(medal.text());
    }

    const int events = lists.EventCount;
    TextRows out = cells.headedRows(u"总计"_s);
    for (int u = 1; u <= lists.UnitCount; ++u) {
        MedalCount unitSum;
        for (int g = 1; g <= lists.GroupCount; ++g) {
            QStringList& row = out[static_cast<size_t>(cells.row(u, g))];
            MedalCount rowSum;
            for (int e = 1; e <= events; ++e) {
                const MedalCount& c = counts[static_cast<size_t>(cells.cell(u, g, e))];
                row[1 + e] = medalCellText(c);
                rowSum += c;
            }
            row[events + 2] = medalSumText(rowSum);
            unitSum += rowSum;
        }
        for (int g = 1; g <= lists.GroupCount; ++g)
            out[static_cast<size_t>(cells.row(u, g))][events + 3] = medalSumText(unitSum);
    }
    rows = std::move(out);
    return {};
}

} // namespace honours
