#include "honours/UnitGroupEventGrid.h"

#include "db/TableAthletes.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"

using namespace Qt::StringLiterals;

namespace honours {

namespace {

void index(const QStringList& list, int count, QStringList& names, QHash<QString, std::vector<int>>& at) {
    for (int i = 1; i <= count; ++i) {
        names.push_back(listSlot(list, i));
        at[names.back()].push_back(i);
    }
}

} // namespace

UnitGroupEventGrid::UnitGroupEventGrid(const MeetLists& lists)
    : m_units(lists.UnitCount), m_groups(lists.GroupCount), m_events(lists.EventCount) {
    index(lists.UnitList, m_units, m_unitNames, m_unitAt);
    index(lists.GroupList, m_groups, m_groupCodes, m_groupAt);
    index(lists.EventList, m_events, m_eventCodes, m_eventAt);
}

std::vector<int> UnitGroupEventGrid::cellsOf(const ado::Recordset& entries, int viewRow) const {
    namespace pos = db::athletes::pos;
    std::vector<int> cells;
    const vb::Variant unit = entries.viewValue(viewRow, pos::unit);
    const vb::Variant group = entries.viewValue(viewRow, pos::group);
    const vb::Variant event = entries.viewValue(viewRow, pos::event);
    if (unit.isNull() || group.isNull() || event.isNull()) return cells;
    const auto us = m_unitAt.constFind(unit.text());
    const auto gs = m_groupAt.constFind(group.text());
    const auto es = m_eventAt.constFind(event.text());
    if (us == m_unitAt.constEnd() || gs == m_groupAt.constEnd() || es == m_eventAt.constEnd()) return cells;
    for (int u : *us)
        for (int g : *gs)
            for (int e : *es)
                cells.push_back(cell(u, g, e));
    return cells;
}

TextRows UnitGroupEventGrid::headedRows(const QString& totalHeading) const {
    TextRows rows(static_cast<size_t>(1 + m_units * m_groups));
    for (QStringList& r : rows)
        r.resize(m_events + 5);
    QStringList& head = rows[0];
    head[0] = u"单位"_s;
    head[1] = u"分组"_s;
    for (int e = 1; e <= m_events; ++e)
        head[1 + e] = m_eventCodes.at(e - 1);
    head[m_events + 2] = u"小计"_s;
    head[m_events + 3] = totalHeading;
    for (int u = 1; u <= m_units; ++u)
        for (int g = 1; g <= m_groups; ++g) {
            QStringList& r = rows[static_cast<size_t>(row(u, g))];
            r[0] = m_unitNames.at(u - 1);
            r[1] = m_groupCodes.at(g - 1);
        }
    return rows;
}

} // namespace honours
