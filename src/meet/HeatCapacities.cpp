/*
 * Turns a column of cells into capacities indexed by event number from 1: refillHeatCapacities
 * gathers the cells, readCapacities places them and readCapacity reads each one.
 */
#include "meet/HeatCapacities.h"

#include "db/TableEvents.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <algorithm>

namespace meet {

int16_t readCapacity(const vb::Variant& cell) {
    if (cell.isMissing()) return 0;
    const QString text = vb::trim(cell.text());
    if (text.isEmpty()) return 0;
    int16_t value = 0;
    // A number beyond 16 bits is no capacity a heat can have: the slot keeps its 0, as it always read.
    vb::resumeNext([&] { value = vb::cint(vb::val(text)); });
    return value;
}

std::vector<int16_t> readCapacities(const std::vector<vb::Variant>& cells, int eventCount) {
    // One slot more than there are events, as slot 0 stands for none; a negative count still gives
    // that one slot.
    std::vector<int16_t> slots(static_cast<size_t>(std::max(eventCount, 0)) + 1, 0);
    const int rows = std::min(static_cast<int>(cells.size()), std::max(eventCount, 0));
    for (int i = 1; i <= rows; ++i)
        slots[static_cast<size_t>(i)] = readCapacity(cells[static_cast<size_t>(i - 1)]);
    return slots;
}

bool refillHeatCapacities(MeetLists& lists, ado::Recordset& events) {
    // Reset ahead of the row check, so that a table without rows leaves zeros of the right length
    // instead of the capacities of an earlier read.
    lists.HeatCapacities.assign(static_cast<size_t>(std::max(lists.EventCount, 0)) + 1, 0);
    if (events.recordCount() < 1) return false;
    if (events.editMode() != ado::EditMode::None) events.update();
    std::vector<vb::Variant> cells;
    const int capacityColumn = events.fieldIndex(db::events::col::heatCapacity);
    for (int r = 0; r < events.recordCount(); ++r)
        cells.push_back(events.viewValue(r, capacityColumn));
    lists.HeatCapacities = readCapacities(cells, lists.EventCount);
    return true;
}

} // namespace meet
