/*
 * Turns the meet's unit, group and event lists into the numbering the tallies work with. The
 * grid's constructor keeps the trimmed names and notes which slots each text stands in; headedRows
 * lays the names out as a text table, and EntryCells uses the slot tables to turn an entry's
 * stored texts into cell positions.
 */
#include "honours/UnitGroupEventGrid.h"

#include "db/TableAthletes.h"
#include "meet/MeetLists.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace honours {

namespace {

// Slots 1 and up of a meet list, trimmed, and where each text stands.
void index(const QStringList& list, QStringList& names, QHash<QString, std::vector<int>>& at) {
    // Slot 0 is passed over, so slot i lands at names[i - 1]; a text listed twice gets both slot
    // numbers under one key.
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

TextRows UnitGroupEventGrid::headedRows(const QString& totalHeading) const {
    TextRows rows(static_cast<size_t>(1 + m_units * m_groups));
    // The five columns beside the events are unit, group, subtotal, total and a last one left
    // empty here.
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

namespace {

// The slots of a list's text, nullptr for a text no slot holds.
std::function<const std::vector<int>*(const QString&)> slotsIn(const UnitGroupEventGrid::Slots& at) {
    // Both the captured reference and the returned pointer lead into the grid's own hash, so the
    // grid must outlive every EntryCells made from it.
    return [&at](const QString& text) -> const std::vector<int>* {
        const auto found = at.constFind(text);
        return found == at.constEnd() ? nullptr : &*found;
    };
}

} // namespace

EntryCells::EntryCells(const ado::RowReader& entries, const UnitGroupEventGrid& grid, const QString& column)
    : m_grid(grid), m_value(entries.fieldIndex(column)), m_unit(entries.fieldIndex(db::athletes::col::unit)),
      m_group(entries.fieldIndex(db::athletes::col::group)),
      m_event(entries.fieldIndex(db::athletes::col::event)), m_units(slotsIn(grid.unitSlots())),
      m_groups(slotsIn(grid.groupSlots())), m_events(slotsIn(grid.eventSlots())) {}

} // namespace honours
