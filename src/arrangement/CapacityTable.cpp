/*
 * Sorts a capacity into lane heats, special heats or none, and passes questions about events on to
 * the meet lists the table holds, so no lookup rule is kept here.
 */
#include "arrangement/CapacityTable.h"

#include "meet/EventCode.h"

using namespace Qt::StringLiterals;

namespace arrangement {

HeatMode modeOf(int capacity) {
    if (capacity >= 1 && capacity <= maxLanes) return HeatMode::Lane;
    if (capacity > maxLanes && capacity <= maxSpecialHeat) return HeatMode::Special;
    return HeatMode::None;
}

CapacityTable CapacityTable::of(const std::vector<std::pair<QString, int>>& events) {
    // Plain pairs go through the same readEvents as a list of event rows, so one set of reading
    // rules covers both.
    std::vector<meet::EventRow> rows;
    rows.reserve(events.size());
    for (const auto& [code, capacity] : events)
        rows.push_back({vb::Variant(code), vb::Variant(capacity), vb::Variant()});
    meet::MeetLists lists;
    lists.readEvents(rows);
    return CapacityTable(std::move(lists));
}

int CapacityTable::eventCount() const {
    return m_lists.EventCount();
}

int CapacityTable::capacityOfEventCode(const QString& eventCode) const {
    return meet::heatCapacityOfEvent(m_lists, eventCode);
}

} // namespace arrangement
