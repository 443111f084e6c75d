#pragma once

// The layout and the walk the medal tally and the team totals share: one row per unit and group of the meet
// lists (units in list order, groups within a unit), one column per event, the way an entry finds its cells
// in one look-up instead of a filter per cell, and the one pass that adds a column of the committed entries
// into the cells and writes the rows with their subtotals and totals.

#include "honours/HonoursTables.h"
#include "platform/ado/RowReader.h"
#include "platform/ado/TextsByBytes.h"
#include "platform/vb/Variant.h"

#include <QHash>

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace meet {
struct MeetLists;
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

// What each text of a column of stored rows stands for, made once per distinct text: 单位, 组码, 项目码 and
// 名次 repeat a few texts over thousands of entries, so a row's text is found by its bytes
// (ado::TextsByBytes) without a QString made of it. A Null cell stands for T{}; a number stored in a text
// column for what its text stands for.
template <class T> class ByStoredText {
public:
    explicit ByStoredText(std::function<T(const QString&)> make) : m_make(std::move(make)) {}

    T of(const ado::RowReader& row, int column) {
        const ado::StoredCell cell = row.cell(column);
        if (cell.kind != ado::StoredCell::Kind::Text)
            return cell.kind == ado::StoredCell::Kind::Null ? T{} : m_make(row.value(column).text());
        return m_texts.of(std::string_view(cell.text.data(), static_cast<size_t>(cell.text.size())),
                          [&] { return m_make(QString::fromUtf8(cell.text)); });
    }

private:
    std::function<T(const QString&)> m_make;
    ado::TextsByBytes<T> m_texts;
};

// The same sums come back across the grid (a unit's total stands on each of its group rows, many cells hold
// the same few sums): each distinct sum, known by its key, is written out once.
template <class Key> class SumTexts {
public:
    template <class Write> const QString& of(Key key, Write&& write) {
        const auto [it, added] = m_texts.try_emplace(key);
        if (added) it->second = write();
        return it->second;
    }

private:
    std::map<Key, QString> m_texts;
};

// Where an entry's cells stand: the positions of the summed column and of 单位, 组码 and 项目码 among the
// columns the entries are read with (-1 for one not read), and the grid's slots of each text met.
class EntryCells {
public:
    EntryCells(const ado::RowReader& entries, const UnitGroupEventGrid& grid, const QString& column);

    // Whether the entries are read with every column an entry needs to count.
    bool readable() const { return m_value >= 0 && m_unit >= 0 && m_group >= 0 && m_event >= 0; }
    int valueColumn() const { return m_value; }
    // Hands `add` each cell of the grid the entry the reader stands on counts in. False when the entry's
    // unit stands in no slot of the unit list (nothing is handed then).
    template <class Add> bool forEachCell(const ado::RowReader& entry, Add&& add) {
        const std::vector<int>* us = m_units.of(entry, m_unit);
        if (!us) return false;
        const std::vector<int>* gs = m_groups.of(entry, m_group);
        if (!gs) return true;
        const std::vector<int>* es = m_events.of(entry, m_event);
        if (!es) return true;
        for (int u : *us)
            for (int g : *gs)
                for (int e : *es)
                    add(m_grid.cell(u, g, e));
        return true;
    }

private:
    const UnitGroupEventGrid& m_grid;
    int m_value, m_unit, m_group, m_event;
    ByStoredText<const std::vector<int>*> m_units, m_groups, m_events;
};

// Hands `add(cell, entry, value)`, in table order, every entry of the stored `entries` (运动员, or a select
// of its columns) with what `valueOf(entry, at)` makes of its value in the column named `column` (at its
// position `at`; nullopt for a value that counts nowhere, as Null), once for each cell of `grid` the
// entry counts in: where its 单位, 组码 and 项目码 as stored each equal a trimmed slot of its list (usually
// one cell, none for an entry outside the lists or with a Null code, several when a list names a slot
// twice). An entry with a value whose 单位 stands in no slot of the unit list goes to `unlisted(entry,
// value)` instead. Reads the entries through. Answers the refusal message (listsRefusal, or noEntriesMessage
// when there were no entries), else "".
template <class ValueOf, class Add, class Unlisted>
QString addEntryValues(const meet::MeetLists& lists, ado::RowReader& entries, const UnitGroupEventGrid& grid,
                       const QString& column, ValueOf&& valueOf, Add&& add, Unlisted&& unlisted) {
    if (QString refusal = listsRefusal(lists); !refusal.isEmpty()) return refusal;
    EntryCells cells(entries, grid, column);
    if (!cells.readable()) return entries.next() ? QString() : noEntriesMessage();
    while (entries.next()) {
        const auto value = valueOf(std::as_const(entries), cells.valueColumn());
        if (!value) continue;
        if (!cells.forEachCell(entries, [&](int cell) { add(cell, entries, *value); }))
            unlisted(std::as_const(entries), *value);
    }
    return entries.rowsRead() == 0 ? noEntriesMessage() : QString();
}

// What a walk does beside adding up a cell: nothing.
struct NoEntryHook {
    template <class Value>
    void operator()(int /*cell*/, const ado::RowReader& /*entry*/, const Value&) const {}
};

// What a walk does with an entry of a unit the lists do not hold: nothing.
struct NoUnlistedHook {
    template <class Value> void operator()(const ado::RowReader& /*entry*/, const Value&) const {}
};

// The walk the medal tally and the team totals share over the committed `entries`. Each cell sums what
// `valueOf(entry, at)` makes of its entries' values in `column` (at its position `at`): a value to add,
// or nullopt for one that counts nowhere (a Null); each row then holds its cells as `cellText` writes
// them, its sum in 小计 and its unit's sum in 总计 (the same on every row of the unit), both as `sumText`
// writes them. `onEntry` sees each cell an entry counts in with the entry's row and the value added;
// `onUnlisted` each entry with a value whose unit the unit list does not hold, which counts nowhere.
// Answers the refusal message, or "" with `rows` filled.
template <class Sum, class ValueOf, class CellText, class SumText, class OnEntry = NoEntryHook,
          class OnUnlisted = NoUnlistedHook>
QString tallyEntries(const meet::MeetLists& lists, ado::RowReader& entries, const QString& column,
                     ValueOf valueOf, CellText cellText, SumText sumText, TextRows& rows,
                     OnEntry onEntry = {}, OnUnlisted onUnlisted = {}) {
    const UnitGroupEventGrid grid(lists);
    std::vector<Sum> sums(static_cast<size_t>(grid.cellCount()));
    const QString refusal = addEntryValues(
        lists, entries, grid, column, valueOf,
        [&](int cell, const ado::RowReader& entry, const auto& value) {
            sums[static_cast<size_t>(cell)] += value;
            onEntry(cell, entry, value);
        },
        onUnlisted);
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
