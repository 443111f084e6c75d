#pragma once

// The layout the medal tally and the team totals share: one row per unit and group of the meet lists
// (units in list order, groups within a unit), one column per event, and the way an entry finds its cells
// in one look-up instead of a filter per cell.

#include "honours/HonoursTables.h"

#include <QHash>

#include <vector>

struct MeetLists;

namespace honours {

class UnitGroupEventGrid {
public:
    explicit UnitGroupEventGrid(const MeetLists& lists);

    int units() const { return m_units; }
    int groups() const { return m_groups; }
    int events() const { return m_events; }
    int cellCount() const { return m_units * m_groups * m_events; }

    // The grid row of unit u and group g (both from 1).
    int row(int u, int g) const { return (u - 1) * m_groups + g; }
    // The cell of unit u, group g and event e (all from 1).
    int cell(int u, int g, int e) const { return ((u - 1) * m_groups + (g - 1)) * m_events + (e - 1); }

    // The cells an entry counts in: its 单位, 组码 and 项目码 as stored, each equal to a trimmed slot of
    // its list. Usually one, none for an entry outside the lists, several when a list names a slot twice.
    std::vector<int> cellsOf(const ado::Recordset& entries, int viewRow) const;

    // Rows 1 + groups × units of events + 5 empty texts; row 0 holds "单位", "分组", the events, "小计"
    // and `totalHeading`; every data row its unit name and group code.
    TextRows headedRows(const QString& totalHeading) const;

private:
    int m_units, m_groups, m_events;
    QStringList m_unitNames, m_groupCodes, m_eventCodes; // 0-based
    QHash<QString, std::vector<int>> m_unitAt, m_groupAt, m_eventAt;
};

} // namespace honours
