#pragma once

// The balanced method: the heats of every event-group as even as possible, athletes in the middle lanes.

#include "arrangement/CapacityTable.h"
#include "arrangement/HeatRow.h"

#include <vector>

namespace arrangement {

// What a run gives the window: the heats in the order they are appended, and how many entries had no 项目码
// (each one is reported to the user with its own message).
struct ArrangementRun {
    std::vector<HeatRow> heats;
    int entriesWithoutEvent = 0;
};

// Sizes of the heats of n athletes at capacity c (c ≥ 1): a multiple of c gives full heats; otherwise
// Int(n / c) + 1 heats of Int(n / H) athletes, the first n Mod H of them one more.
std::vector<int> balancedHeatSizes(int n, int c);

// The lane of the k-th of s athletes in a lane heat of c lanes: the middle lanes, k + Int((c − s) / 2).
int balancedLane(int k, int s, int c);

// The whole table's entries (pending changes included), in the entries window's order. Event-groups come
// in the order of 项目码 and 组码 (sub-event-groups among them, under their whole sub-entry code); every
// heat takes the next number of one counter. Entries whose event is unknown or has capacity 0 (or one
// above 24, or a negative one) are passed over silently; a Null 组码 counts as the empty one.
//
// The two completion passes follow (completeLanes).
ArrangementRun BalancedArrangement(const std::vector<EntryRow>& entries, const CapacityTable& capacities);

// The completion passes alone, over lane heats (not special ones): a lane without a name keeps no unit or
// code, and a named lane's code or unit that is Null becomes the empty text. Nothing is looked up among the
// entries: the arrangement writes each lane from one entry, its trimmed name, unit and ID (laneOf), and the
// one rule of an entry's lane (meet::LaneFit) would give that lane to that entry, or to nobody, never to
// another; so a missing code or unit is its own entry's, which has none.
void completeLanes(std::vector<HeatRow>& heats);

} // namespace arrangement
