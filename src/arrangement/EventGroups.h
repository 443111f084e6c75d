#pragma once

// What both methods share in reading entries: trimming, the order by event and group, and collecting the
// entries of each event-group in one pass.

#include "arrangement/HeatRow.h"

#include <vector>

namespace arrangement {

using meet::trimmed;

// The lane an entry takes: its trimmed name, unit and ID.
Lane laneOf(const EntryRow& e);

// The entries in the order of a sort by 项目码, then 组码: Null first, then the Chinese collation, on the
// trimmed codes; entries of one event-group always end up together; ties keep the given order. Returns
// positions into `entries`.
std::vector<int> sortedByEventAndGroup(const std::vector<EntryRow>& entries);

// The key an entry is collected under: trimmed event and group codes, Null read as the empty text.
HeatRow::Key keyOf(const EntryRow& e);

// The event-groups of `entries` in the order of `order`: consecutive runs of one key. Entries with a Null
// 项目码 are left out (the caller reports them).
struct EventGroup {
    HeatRow::Key key;
    std::vector<int> entries; // positions into the entry list, in order
};
std::vector<EventGroup> collectEventGroups(const std::vector<EntryRow>& entries,
                                           const std::vector<int>& order);

} // namespace arrangement
