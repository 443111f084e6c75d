#pragma once

// The heat capacities of a run: 小组容量 of every event of the event list, as the meet lists read them from
// 项目, and what a capacity means for the heats.

#include "meet/MeetLists.h"

#include <QString>

#include <utility>
#include <vector>

namespace arrangement {

// 0 not arranged (field events, the combined events themselves), 1 to 8 lanes, 9 to 24 athletes of a
// special heat without lanes, above 24 not arranged.
enum class HeatMode { None, Lane, Special };

constexpr int maxLanes = 8;
constexpr int maxSpecialHeat = 24;

HeatMode modeOf(int capacity);

// The events and their capacities for one run, as the meet lists hold them (looked up through
// meet::MeetLists::capacityOf; an unreadable capacity, which the window refuses to arrange, reads 0).
class CapacityTable {
public:
    CapacityTable() = default;
    explicit CapacityTable(meet::MeetLists lists) : m_lists(std::move(lists)) {}
    // For tests and callers holding plain pairs: events in list order with their capacities.
    static CapacityTable of(const std::vector<std::pair<QString, int>>& events);

    int eventCount() const;
    // Slot i (1-based): the trimmed code and the capacity.
    const QString& event(int i) const { return m_lists.EventList[i]; }
    int capacity(int i) const { return m_lists.capacities()[static_cast<size_t>(i)]; }

    // The capacity of the first event whose trimmed code equals `code` exactly; 0 for the empty text or a
    // code of no event.
    int capacityOf(const QString& code) const { return m_lists.capacityOf(code); }
    // The capacity a heat's or an entry's event code is arranged with: the trimmed code, or for a
    // sub-entry code ("十项%100米") the trimmed part after the first "%".
    int capacityOfEventCode(const QString& eventCode) const;

private:
    meet::MeetLists m_lists;
};

} // namespace arrangement
