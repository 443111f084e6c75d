#pragma once

// The heat capacities of a run: 小组容量 of every event of the event list, as the meet lists read them from
// 项目, and what a capacity means for the heats.

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace arrangement {

// 0 not arranged (field events, the combined events themselves), 1 to 8 lanes, 9 to 24 athletes of a
// special heat without lanes, above 24 not arranged.
enum class HeatMode { None, Lane, Special };

constexpr int maxLanes = 8;
constexpr int maxSpecialHeat = 24;

HeatMode modeOf(int capacity);

// The events and their capacities for one run. A negative capacity counts as 0, not arranged: no rule of
// either method is made for it.
class CapacityTable {
public:
    CapacityTable() = default;
    // eventList and capacities are 1-based (slot 0 unused), as the meet lists hold them; slots 1..eventCount.
    CapacityTable(const QStringList& eventList, int eventCount, const std::vector<int16_t>& capacities);
    // For tests and callers holding plain pairs: events in list order with their capacities.
    static CapacityTable of(const std::vector<std::pair<QString, int>>& events);

    int eventCount() const { return static_cast<int>(m_events.size()); }
    // Slot i (1-based): the trimmed code and the capacity.
    const QString& event(int i) const { return m_events[static_cast<size_t>(i - 1)]; }
    int capacity(int i) const { return m_capacities[static_cast<size_t>(i - 1)]; }

    // The capacity of the first event whose trimmed code equals `code` exactly; 0 for the empty text or a
    // code of no event.
    int capacityOf(const QString& code) const;
    // The capacity a heat's or an entry's event code is arranged with: the trimmed code, or for a
    // sub-entry code ("十项%100米") the trimmed part after the first "%".
    int capacityOfEventCode(const QString& eventCode) const;

private:
    std::vector<QString> m_events;
    std::vector<int> m_capacities;
    QHash<QString, int> m_first; // code → capacity of its first slot
};

} // namespace arrangement
