#include "arrangement/CapacityTable.h"

#include "meet/EventCode.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace arrangement {

HeatMode modeOf(int capacity) {
    if (capacity >= 1 && capacity <= maxLanes) return HeatMode::Lane;
    if (capacity > maxLanes && capacity <= maxSpecialHeat) return HeatMode::Special;
    return HeatMode::None;
}

CapacityTable::CapacityTable(const QStringList& eventList, int eventCount,
                             const std::vector<int16_t>& capacities) {
    const int end = std::min(
        {eventCount, static_cast<int>(eventList.size()) - 1, static_cast<int>(capacities.size()) - 1});
    for (int i = 1; i <= end; ++i) {
        const QString code = vb::trim(eventList[i]);
        const int c = std::max<int>(capacities[static_cast<size_t>(i)], 0);
        m_events.push_back(code);
        m_capacities.push_back(c);
        if (!m_first.contains(code)) m_first.insert(code, c);
    }
}

CapacityTable CapacityTable::of(const std::vector<std::pair<QString, int>>& events) {
    QStringList list{QString()};
    std::vector<int16_t> capacities{0};
    for (const auto& [code, capacity] : events) {
        list.append(code);
        capacities.push_back(static_cast<int16_t>(capacity));
    }
    return CapacityTable(list, static_cast<int>(events.size()), capacities);
}

int CapacityTable::capacityOf(const QString& code) const {
    if (code.isEmpty()) return 0;
    return m_first.value(code, 0);
}

int CapacityTable::capacityOfEventCode(const QString& eventCode) const {
    return capacityOf(meet::capacityCode(eventCode));
}

} // namespace arrangement
