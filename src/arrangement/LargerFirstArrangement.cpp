/*
 * Fills heats to capacity in two phases, then hands the whole list to two passes that adjust it.
 * The first phase walks the event list and, within each event, the group list, fetching entries
 * hashed by trimmed codes; the second walks the sub-entries in sorted order. Both use fill but
 * count their numbers apart, and sub-event heats follow all the ordinary ones.
 */
#include "arrangement/LargerFirstArrangement.h"

#include "arrangement/EventGroups.h"
#include "arrangement/HeatNumber.h"
#include "arrangement/LastHeatBalancing.h"
#include "arrangement/NonLaneHeatEvening.h"
#include "meet/EventCode.h"
#include "platform/vb/Runtime.h"

#include <QHash>
#include <QPair>
#include <QSet>

using namespace Qt::StringLiterals;

namespace arrangement {

namespace {

using PairKey = QPair<QString, QString>;

// Appends the heats of one event-group filled to capacity in the given order: athletes 1 to c in lanes
// (slots) 1 to c of the first heat, the next c in the second, and so on.
template <class Number>
void fill(std::vector<HeatRow>& heats, const std::vector<EntryRow>& entries, const std::vector<int>& athletes,
          const QString& event, const QString& group, int c, Number&& nextNumber) {
    const HeatMode mode = modeOf(c);
    // Leaving here also keeps a capacity of 0 away from the remainder below.
    if (mode == HeatMode::None) return;
    int k = 0;
    for (int i : athletes) {
        // With c = 8 the ninth athlete has k = 8, so p is 1 and a new heat opens; 17 athletes give
        // heats of 8, 8 and 1.
        const int p = k % c + 1;
        ++k;
        if (p == 1) {
            HeatRow h;
            // A number is drawn only when a heat opens, so a group without athletes uses none up.
            h.heatNumber = nextNumber(mode == HeatMode::Special);
            h.event = event;
            h.group = group;
            h.round = firstRound;
            heats.push_back(std::move(h));
        }
        const EntryRow& e = entries[static_cast<size_t>(i)];
        if (mode == HeatMode::Lane)
            heats.back().setLane(p, laneOf(e));
        else
            heats.back().slot(p) = trimmed(e.id);
    }
}

} // namespace

ArrangementRun fillLargerFirst(const std::vector<EntryRow>& entries, const CapacityTable& capacities,
                               const QStringList& groupList) {
    ArrangementRun run;

    // Phase 1. One pass over the entries sorts them into their event-groups, in the entries' order.
    QHash<PairKey, std::vector<int>> byKey;
    for (size_t i = 0; i < entries.size(); ++i) {
        const EntryRow& e = entries[i];
        // A Null group leaves an entry out of this phase, while phase 2 reads it as the empty
        // group.
        if (!e.event || !e.group) continue;
        byKey[PairKey(vb::trim(*e.event), vb::trim(*e.group))].push_back(static_cast<int>(i));
    }
    // An event or group listed twice is filled once, with the capacity of its first arrangeable
    // listing; a listing whose mode is None is skipped before it can claim the key.
    QSet<PairKey> arranged;
    int counter = 0;
    const auto ordinaryNumber = [&counter](bool special) { return HeatNumber::ordinary(++counter, special); };
    for (int i = 1; i <= capacities.eventCount(); ++i) {
        const int c = capacities.capacity(i);
        if (modeOf(c) == HeatMode::None) continue;
        // Slot 0 of the group list is not read; groups count from 1, like the events.
        for (int j = 1; j < groupList.size(); ++j) {
            const PairKey key(capacities.event(i), vb::trim(groupList[j]));
            if (arranged.contains(key)) continue;
            arranged.insert(key);
            const auto found = byKey.constFind(key);
            if (found != byKey.constEnd())
                fill(run.heats, entries, *found, key.first, key.second, c, ordinaryNumber);
        }
    }

    // Phase 2.
    const std::vector<int> order = sortedByEventAndGroup(entries);
    for (int i : order)
        if (!entries[static_cast<size_t>(i)].event) ++run.entriesWithoutEvent;
    int subCounter = 0;
    const auto subNumber = [&subCounter](bool special) {
        return HeatNumber::subEvent(++subCounter, special);
    };
    for (const EventGroup& g : collectEventGroups(entries, order)) {
        if (!meet::isSubEntry(g.key.event)) continue;
        // The capacity comes from the part after the percent sign, but the heat keeps the whole
        // sub-entry code as its event.
        fill(run.heats, entries, g.entries, g.key.event, g.key.group,
             capacities.capacityOfEventCode(g.key.event), subNumber);
    }
    return run;
}

ArrangementRun LargerFirstArrangement(const std::vector<EntryRow>& entries, const CapacityTable& capacities,
                                      const QStringList& groupList) {
    ArrangementRun run = fillLargerFirst(entries, capacities, groupList);
    balanceLastHeats(run.heats, capacities);
    evenOutSpecialHeats(run.heats, capacities);
    return run;
}

} // namespace arrangement
