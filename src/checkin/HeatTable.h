#pragma once

// A heat table as the check-in desk's walks see it: every row of 预备进程 or 后续进程 in the shared
// recordset's current order, each with the bookmark of the row it came from, so that a walk writes each heat
// back into its own row whatever sorts between them.

#include "arrangement/HeatRow.h"
#include "platform/ado/Recordset.h"

#include <vector>

namespace checkin {

struct TableHeat {
    ado::Bookmark bookmark = 0;
    arrangement::HeatRow heat;
};

// Every row the recordset shows, in its current order; the current row stays where it was.
std::vector<TableHeat> readHeatTable(const ado::Recordset& heats);

// Writes the 24 cells 姓名1 … 编码8 of each heat into its own row, as they are (Null stays Null), in one
// transaction: either every row is stored or none. A failure raises vb::Error with the database's reason.
void writeLaneCells(ado::Recordset& heats, const std::vector<TableHeat>& rows);

} // namespace checkin
