#pragma once

// Appending a run's heats to 预备进程.

#include "arrangement/HeatRow.h"

#include <vector>

namespace ado {
class Recordset;
}

namespace arrangement {

// Appends the heats, in order, as new rows of an immediate recordset over 预备进程 or 后续进程 (the
// check-in window's), in one transaction: either every heat is stored or none. Cells that are Null stay
// Null, so the result and place columns an arrangement leaves Null are not written. A failure raises
// vb::Error with the database's reason.
void appendHeats(ado::Recordset& heats, const std::vector<HeatRow>& rows);

} // namespace arrangement
