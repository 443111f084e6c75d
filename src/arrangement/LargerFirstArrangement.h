#pragma once

// The larger-first method: heats filled to capacity in entry order, then the last heat of every
// event-group balanced and the special heats evened out.

#include "arrangement/BalancedArrangement.h"
#include "arrangement/CapacityTable.h"
#include "arrangement/HeatRow.h"

#include <QStringList>

#include <vector>

namespace arrangement {

// Phases 1 and 2: the heats as filled, before any balancing.
//
// Phase 1, the ordinary events: events in event-list order, within each the groups in group-list order
// (groups 1-based, slot 0 unused); the athletes of an event-group in the entries'
// order fill lanes (or slots) 1 to c of one heat after another. An entry belongs when its trimmed codes
// equal the lists' codes; a Null 组码 never belongs. Numbers 001, 002 … (…SP for special heats).
//
// Phase 2, the combined-event sub-events: the entries sorted by 项目码 and 组码, each sub-event-group filled
// the same way with the capacity of its sub-event, numbered QN01, QN02 … apart. Entries without 项目码 are
// counted here.
//
// Capacity 1 gives every athlete a heat of their own in lane 1. A code that the event or group list holds
// twice is arranged once.
ArrangementRun fillLargerFirst(const std::vector<EntryRow>& entries, const CapacityTable& capacities,
                               const QStringList& groupList);

// The whole run: the filling, the last-heat balancing of every event-group, evening out of special heats.
ArrangementRun LargerFirstArrangement(const std::vector<EntryRow>& entries, const CapacityTable& capacities,
                                      const QStringList& groupList);

} // namespace arrangement
