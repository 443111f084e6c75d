#include "arrangement/EventGroups.h"

#include "platform/ado/Collation.h"
#include "platform/vb/Variant.h"

#include <QHash>

#include <algorithm>

namespace arrangement {

Lane laneOf(const EntryRow& e) {
    return {trimmed(e.name), trimmed(e.unit), trimmed(e.id)};
}

HeatRow::Key keyOf(const EntryRow& e) {
    return {e.trimmedEvent(), e.trimmedGroup()};
}

namespace {

// Rank of every cell in the order of the recordset's sort (Null first). Distinct texts get distinct ranks
// even where the collation finds them equal, so one code's entries never interleave with another's.
// Sorting the few distinct codes instead of the entries keeps the collation out of the entry count.
std::vector<int> ranks(const std::vector<Cell>& cells) {
    QHash<QString, int> index;
    QStringList distinct;
    for (const Cell& c : cells)
        if (c && !index.contains(*c)) {
            index.insert(*c, 0);
            distinct.append(*c);
        }
    std::stable_sort(distinct.begin(), distinct.end(), [](const QString& a, const QString& b) {
        return ado::compareValues(vb::Variant(a), vb::Variant(b)) < 0;
    });
    for (int i = 0; i < distinct.size(); ++i)
        index[distinct[i]] = i + 1;
    std::vector<int> out;
    out.reserve(cells.size());
    for (const Cell& c : cells)
        out.push_back(c ? index.value(*c) : 0);
    return out;
}

} // namespace

std::vector<int> sortedByEventAndGroup(const std::vector<EntryRow>& entries) {
    std::vector<Cell> events;
    std::vector<Cell> groups;
    events.reserve(entries.size());
    groups.reserve(entries.size());
    for (const EntryRow& e : entries) {
        events.push_back(trimmed(e.event));
        groups.push_back(trimmed(e.group));
    }
    const std::vector<int> eventRank = ranks(events);
    const std::vector<int> groupRank = ranks(groups);
    std::vector<int> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto ua = static_cast<size_t>(a);
        const auto ub = static_cast<size_t>(b);
        if (eventRank[ua] != eventRank[ub]) return eventRank[ua] < eventRank[ub];
        return groupRank[ua] < groupRank[ub];
    });
    return order;
}

std::vector<EventGroup> collectEventGroups(const std::vector<EntryRow>& entries,
                                           const std::vector<int>& order) {
    std::vector<EventGroup> groups;
    for (int i : order) {
        const EntryRow& e = entries[static_cast<size_t>(i)];
        if (!e.event) continue;
        const HeatRow::Key key = keyOf(e);
        if (groups.empty() || !(groups.back().key == key)) groups.push_back({key, {}});
        groups.back().entries.push_back(i);
    }
    return groups;
}

} // namespace arrangement
