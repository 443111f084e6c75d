#include "honours/UnitGroupEventGrid.h"

#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace honours {

namespace {

// Slots 1 and up of a meet list, trimmed, and where each text stands.
void index(const QStringList& list, QStringList& names, QHash<QString, std::vector<int>>& at) {
    for (int i = 1; i < list.size(); ++i) {
        names.push_back(vb::trim(list[i]));
        at[names.back()].push_back(i);
    }
}

} // namespace

UnitGroupEventGrid::UnitGroupEventGrid(const meet::MeetLists& lists)
    : m_units(lists.UnitCount()), m_groups(lists.GroupCount()), m_events(lists.EventCount()) {
    index(lists.UnitList, m_unitNames, m_unitAt);
    index(lists.GroupList, m_groupCodes, m_groupAt);
    index(lists.EventList, m_eventCodes, m_eventAt);
}

std::vector<int> UnitGroupEventGrid::cellsOf(const meet::EntryRow& entry) const {
    std::vector<int> cells;
    if (!entry.unit || !entry.group || !entry.event) return cells;
    const auto us = m_unitAt.constFind(*entry.unit);
    const auto gs = m_groupAt.constFind(*entry.group);
    const auto es = m_eventAt.constFind(*entry.event);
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

QString addEntryValues(const meet::MeetLists& lists, const ado::Recordset& entries,
                       const UnitGroupEventGrid& grid, const QString& column,
                       const std::function<void(int cell, const vb::Variant& value)>& add) {
    if (QString refusal = entriesOfListsRefusal(lists, entries); !refusal.isEmpty()) return refusal;
    const int position = entries.fieldIndex(column);
    if (position < 0) return {};
    const meet::EntryReader reader(entries);
    for (int r = 0; r < entries.recordCount(); ++r) {
        const vb::Variant value = entries.viewValue(r, position);
        if (value.isMissing()) continue;
        for (int cell : grid.cellsOf(reader.row(r)))
            add(cell, value);
    }
    return {};
}

} // namespace honours
