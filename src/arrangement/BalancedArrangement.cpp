#include "arrangement/BalancedArrangement.h"

#include "arrangement/EventGroups.h"
#include "arrangement/HeatNumber.h"
#include "meet/EventCode.h"
#include "platform/vb/Runtime.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace arrangement {

std::vector<int> balancedHeatSizes(int n, int c) {
    if (n <= 0 || c <= 0) return {};
    if (n % c == 0) return std::vector<int>(static_cast<size_t>(n / c), c);
    const int heats = n / c + 1;
    const int base = n / heats;
    std::vector<int> sizes(static_cast<size_t>(heats), base);
    for (int j = 0; j < n % heats; ++j)
        ++sizes[static_cast<size_t>(j)];
    return sizes;
}

int balancedLane(int k, int s, int c) {
    return k + (c - s) / 2;
}

namespace {

HeatRow newHeat(const QString& number, const HeatRow::Key& key) {
    HeatRow h;
    h.heatNumber = number;
    h.event = key.event;
    h.group = key.group;
    h.round = firstRound;
    return h;
}

} // namespace

void completeLanes(std::vector<HeatRow>& heats, const std::vector<EntryRow>& entriesInOrder) {
    // The lookups answer from the first entry in the entries' order; built once instead of a search per lane.
    QHash<QString, QString> idOfName;
    QHash<QString, QString> unitOfId;
    for (const EntryRow& e : entriesInOrder) {
        if (e.name && !idOfName.contains(*e.name)) idOfName.insert(*e.name, vb::trim(textOf(e.id)));
        if (e.id && !unitOfId.contains(*e.id)) unitOfId.insert(*e.id, vb::trim(textOf(e.unit)));
    }
    const auto blank = [](const Cell& c) { return vb::trim(textOf(c)).isEmpty(); };
    for (HeatRow& h : heats) {
        if (h.isSpecial()) continue;
        for (int lane = 1; lane <= maxLanes; ++lane) {
            if (blank(h.name(lane))) continue;
            // A name no entry bears has no code to give: the cells stay as they are.
            const auto found = idOfName.constFind(*h.name(lane));
            if (found == idOfName.constEnd()) continue;
            if (blank(h.code(lane))) h.code(lane) = *found;
            // An empty code names nobody: it would take the unit of any entry whose ID is empty too.
            if (blank(h.unit(lane)) && !found->isEmpty()) h.unit(lane) = unitOfId.value(*found);
        }
        for (int lane = 1; lane <= maxLanes; ++lane) {
            if (!blank(h.name(lane))) continue;
            h.code(lane) = QString();
            h.unit(lane) = QString();
        }
    }
}

ArrangementRun BalancedArrangement(const std::vector<EntryRow>& entries, const CapacityTable& capacities) {
    ArrangementRun run;
    const std::vector<int> order = sortedByEventAndGroup(entries);
    for (int i : order)
        if (!entries[static_cast<size_t>(i)].event) ++run.entriesWithoutEvent;

    int counter = 0;
    for (const EventGroup& g : collectEventGroups(entries, order)) {
        const int c = capacities.capacityOfEventCode(g.key.event);
        const HeatMode mode = modeOf(c);
        if (mode == HeatMode::None) continue;
        const bool sub = meet::isSubEntry(g.key.event);
        size_t next = 0;
        for (int s : balancedHeatSizes(static_cast<int>(g.entries.size()), c)) {
            HeatRow h = newHeat(HeatNumber::balanced(++counter, sub, mode == HeatMode::Special), g.key);
            for (int k = 1; k <= s; ++k) {
                const EntryRow& e = entries[static_cast<size_t>(g.entries[next++])];
                if (mode == HeatMode::Lane)
                    h.setLane(balancedLane(k, s, c), laneOf(e));
                else
                    h.slot(k) = trimmed(e.id);
            }
            run.heats.push_back(std::move(h));
        }
    }

    std::vector<EntryRow> inOrder;
    inOrder.reserve(order.size());
    for (int i : order)
        inOrder.push_back(entries[static_cast<size_t>(i)]);
    completeLanes(run.heats, inOrder);
    return run;
}

} // namespace arrangement
