/*
 * Spreads the entries of each event and group over heats of nearly equal size. BalancedArrangement
 * sorts and groups the entries, takes each event's capacity, and lets balancedHeatSizes split the
 * group and balancedLane centre each lane heat. completeLanes then evens out the lane cells once
 * all heats stand.
 */
#include "arrangement/BalancedArrangement.h"

#include "arrangement/EventGroups.h"
#include "arrangement/HeatNumber.h"
#include "meet/EventCode.h"
#include "platform/vb/Runtime.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace arrangement {

// Sizes add up to n, differ by at most one and do not exceed c. For 17 entries and capacity 8
// there are 3 heats with base 5, and the 2 left over make them 6, 6, 5.
std::vector<int> balancedHeatSizes(int n, int c) {
    if (n <= 0 || c <= 0) return {};
    // Without this case an exact fit would get a heat too many: 16 entries at capacity 8 would
    // become 6, 5, 5 instead of 8, 8.
    if (n % c == 0) return std::vector<int>(static_cast<size_t>(n / c), c);
    const int heats = n / c + 1;
    const int base = n / heats;
    std::vector<int> sizes(static_cast<size_t>(heats), base);
    for (int j = 0; j < n % heats; ++j)
        ++sizes[static_cast<size_t>(j)];
    return sizes;
}

// Five swimmers in eight lanes shift by 3 / 2 = 1 and take lanes 2 to 6; an odd spare lane stays
// empty at the high end.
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

void completeLanes(std::vector<HeatRow>& heats) {
    const auto blank = [](const Cell& c) { return vb::trim(textOf(c)).isEmpty(); };
    for (HeatRow& h : heats) {
        if (h.isSpecial()) continue;
        for (int lane = 1; lane <= maxLanes; ++lane) {
            // A name of blanks counts as no name, and any ID or unit in that lane is overwritten
            // with the empty text.
            if (blank(h.name(lane))) {
                h.code(lane) = QString();
                h.unit(lane) = QString();
                continue;
            }
            // The lane holds its entry's ID and unit as written: what its entry lacks is the empty text.
            if (!h.code(lane)) h.code(lane) = QString();
            if (!h.unit(lane)) h.unit(lane) = QString();
        }
    }
}

ArrangementRun BalancedArrangement(const std::vector<EntryRow>& entries, const CapacityTable& capacities) {
    ArrangementRun run;
    const std::vector<int> order = sortedByEventAndGroup(entries);
    for (int i : order)
        if (!entries[static_cast<size_t>(i)].event) ++run.entriesWithoutEvent;

    // The counter runs on across all groups, and a group without a heat mode uses up no number.
    int counter = 0;
    for (const EventGroup& g : collectEventGroups(entries, order)) {
        const int c = capacities.capacityOfEventCode(g.key.event);
        const HeatMode mode = modeOf(c);
        if (mode == HeatMode::None) continue;
        const bool sub = meet::isSubEntry(g.key.event);
        // Carries on from heat to heat; as the sizes add up to the group's entry count, it cannot
        // run past the end.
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

    completeLanes(run.heats);
    return run;
}

} // namespace arrangement
