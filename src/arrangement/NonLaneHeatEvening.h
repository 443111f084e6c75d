#pragma once

// The larger-first method's last phase: the special heats of an event-group with more than one are cut
// again, athletes in their order, into the same number of heats of Int(t / h) athletes each, the last heat
// taking the rest (26 athletes in heats of 9: 8, 8, 10). A heat never holds more than its 24 slots: what
// the last heat would hold beyond them goes, one athlete each, to the heats just before it.

#include "arrangement/CapacityTable.h"
#include "arrangement/HeatRow.h"

#include <vector>

namespace arrangement {

// The sizes after evening out t athletes over h heats (h ≥ 1).
std::vector<int> evenedSpecialHeatSizes(int t, int h);

// Evens out the special heats in place. A slot counts as an athlete when it is not Null; slots after a
// heat's athletes up to its capacity receive the empty text. Lane heats are not touched.
void evenOutSpecialHeats(std::vector<HeatRow>& heats, const CapacityTable& capacities);

} // namespace arrangement
