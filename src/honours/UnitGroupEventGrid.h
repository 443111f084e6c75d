#pragma once

// The layout and the walk the medal tally and the team totals share: one row per unit and group of the meet
// lists (units in list order, groups within a unit), one column per event, the way an entry finds its cells
// in one look-up instead of a filter per cell, and the one pass that adds a column of the committed entries
// into the cells and writes the rows with their subtotals and totals.

#include "honours/HonoursTables.h"

#include <QHash>

#include <functional>
#include <vector>

namespace meet {
struct MeetLists;
}

namespace vb {
class Variant;
}

namespace honours {

class UnitGroupEventGrid {
public:
    explicit UnitGroupEventGrid(const meet::MeetLists& lists);

    int units() const { return m_units; }
    int groups() const { return m_groups; }
    int events() const { return m_events; }
    int cellCount() const { return m_units * m_groups * m_events; }

    // The grid row of unit u and group g (both from 1).
    int row(int u, int g) const { return (u - 1) * m_groups + g; }
    // The cell of unit u, group g and event e (all from 1).
    int cell(int u, int g, int e) const { return ((u - 1) * m_groups + (g - 1)) * m_events + (e - 1); }

    // Where a list's texts stand: each trimmed slot's text with its slots (several when a list names a
    // slot twice).
    using Slots = QHash<QString, std::vector<int>>;
    const Slots& unitSlots() const { return m_unitAt; }
    const Slots& groupSlots() const { return m_groupAt; }
    const Slots& eventSlots() const { return m_eventAt; }

    // Rows 1 + groups × units of events + 5 empty texts; row 0 holds "单位", "分组", the events, "小计"
    // and `totalHeading`; every data row its unit name and group code.
    TextRows headedRows(const QString& totalHeading) const;

private:
    int m_units, m_groups, m_events;
    QStringList m_unitNames, m_groupCodes, m_eventCodes; // 0-based
    QHash<QString, std::vector<int>> m_unitAt, m_groupAt, m_eventAt;
};

// Hands `add`, in table order, every value of the committed `entries` (the stored 运动员, or a select of
// its columns) in the column named `column` that is not Null, with the entry's row of the view, once for
// each cell of `grid` its entry counts in: where its 单位, 组码 and 项目码 as stored each equal a trimmed
// slot of its list (usually one cell, none for an entry outside the lists or with a Null code, several when
// a list names a slot twice). A column the recordset does not select reads Null. Answers the refusal
// message of entriesOfListsRefusal, else "".
QString addEntryValues(const meet::MeetLists& lists, const ado::Recordset& entries,
                       const UnitGroupEventGrid& grid, const QString& column,
                       const std::function<void(int cell, int viewRow, const vb::Variant& value)>& add);

// What a walk does beside adding up a cell: nothing.
struct NoEntryHook {
    void operator()(int /*cell*/, int /*viewRow*/, const vb::Variant& /*value*/) const {}
};

// The walk the medal tally and the team totals share over the committed `entries`. Each cell sums what
// `valueOf` makes of the values of its entries in `column`; each row then holds its cells as `cellText`
// writes them, its sum in 小计 and its unit's sum in 总计 (the same on every row of the unit), both as
// `sumText` writes them. `onEntry` sees each cell an entry counts in with the entry's row of the view and
// its value.
// Answers the refusal message, or "" with `rows` filled.
template <class Sum, class ValueOf, class CellText, class SumText, class OnEntry = NoEntryHook>
QString tallyEntries(const meet::MeetLists& lists, const ado::Recordset& entries, const QString& column,
                     ValueOf valueOf, CellText cellText, SumText sumText, TextRows& rows,
                     OnEntry onEntry = {}) {
    const UnitGroupEventGrid grid(lists);
    std::vector<Sum> sums(static_cast<size_t>(grid.cellCount()));
    const QString refusal =
        addEntryValues(lists, entries, grid, column, [&](int cell, int viewRow, const vb::Variant& value) {
            sums[static_cast<size_t>(cell)] += valueOf(value);
            onEntry(cell, viewRow, value);
        });
    if (!refusal.isEmpty()) return refusal;

    const int events = grid.events();
    TextRows out = grid.headedRows(QStringLiteral("总计"));
    for (int u = 1; u <= grid.units(); ++u) {
        Sum unitSum{};
        for (int g = 1; g <= grid.groups(); ++g) {
            QStringList& row = out[static_cast<size_t>(grid.row(u, g))];
            Sum rowSum{};
            for (int e = 1; e <= events; ++e) {
                const Sum& sum = sums[static_cast<size_t>(grid.cell(u, g, e))];
                row[1 + e] = cellText(sum);
                rowSum += sum;
            }
            row[events + 2] = sumText(rowSum);
            unitSum += rowSum;
        }
        for (int g = 1; g <= grid.groups(); ++g)
            out[static_cast<size_t>(grid.row(u, g))][events + 3] = sumText(unitSum);
    }
    rows = std::move(out);
    return {};
}

} // namespace honours
