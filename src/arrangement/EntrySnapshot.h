#pragma once

// The entries an arrangement reads: the whole of 运动员 with every pending change of the shared entries
// recordset, whatever statement, filter or sort another window left on it.

#include "arrangement/HeatRow.h"

#include <vector>

namespace ado {
class Recordset;
}

namespace arrangement {

// Rows in the order the shared recordset's sort gives them (table order when it has none). When another
// window has put a narrower statement on the shared recordset, the rows it does not select are read from
// the table and the result is in table order, pending new rows last. A closed recordset gives no rows.
std::vector<EntryRow> entrySnapshot(const ado::Recordset& shared);

} // namespace arrangement
