#pragma once

// The larger-first method's third phase: the short last heat of an event-group is moved towards the middle
// lanes and, where it is very short, takes the outer athletes of the heat (or two heats) before it.
//
// Every event-group but the table's last follows the walk's rules for four to eight lanes; the table's last
// event-group follows rules of its own. Special heats and heats of fewer than four lanes stay as filled.
// A lane counts as empty by its Null name; a cleared lane holds the empty text. Where an event-group has no
// heat before (the table's first rows), it is balanced as if that heat belonged to another event-group.
//
// An event-group any of whose heats holds an athlete without a name (a unit or code in a lane whose name is
// Null or blank), or an occupied lane after an empty one, is left exactly as filled: the rules count
// athletes by their names and would overwrite or strand such an athlete. Athletes of a heat before leave it
// only into the last heat.

#include "arrangement/CapacityTable.h"
#include "arrangement/HeatRow.h"

#include <vector>

namespace arrangement {

// Balances the heats in place; they must be in the order appended (the heats of an event-group together).
void balanceLastHeats(std::vector<HeatRow>& heats, const CapacityTable& capacities);

// Whether the rules may touch an event-group holding this heat (see above).
bool balanceable(const HeatRow& heat);

} // namespace arrangement
