#pragma once

// The heat capacities of the meet lists, read from 项目's 小组容量 column: the one refill every reader of
// HeatCapacities goes through before use.

#include "platform/vb/Variant.h"

#include <cstdint>
#include <vector>

namespace ado {
class Recordset;
}
struct MeetLists;

namespace meet {

// One cell of 小组容量 read as a capacity: Null or blank → 0; otherwise the number the text begins with
// (0 when none), rounded to a whole number with halves to even ("8.5" → 8, "9.5" → 10, "6人" → 6). A number
// beyond the 16-bit range also gives 0: the slot keeps the 0 it was reset to.
int16_t readCapacity(const vb::Variant& cell);

// The capacities of slots 0..eventCount from the 小组容量 cells of 项目 in table order: slot i from the
// i-th cell; rows beyond eventCount are ignored; slot 0 and slots without a row stay 0.
std::vector<int16_t> readCapacities(const std::vector<vb::Variant>& cells, int eventCount);

// Refills lists.HeatCapacities (slots 0..EventCount) from `events`, a recordset over 项目, row by row in
// its order. Every slot is 0 first; false when 项目 has no rows, the slots then staying 0. A capacity
// still being typed into the current row is stored first, as moving off the row would store it.
bool refillHeatCapacities(MeetLists& lists, ado::Recordset& events);

} // namespace meet
