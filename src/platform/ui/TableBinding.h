#pragma once

// A window's table grid: its data control opens the whole table ("select * from <table>") on the
// connection it is given, or shares a table the meet keeps for the run, and its grid binds to the
// control's recordset with every column at the default width. The platform does not know which database a
// window reads; the caller passes its connection text or the shared table.

#include "platform/ui/Adodc.h"

#include <QString>

namespace ui {

class DataGrid;

void bindTable(Adodc& data, DataGrid& grid, const QString& connection, const QString& table);
// The control shares `table` (opened when closed); `onUnload` says whether the window is the table's home.
void bindTable(Adodc& data, DataGrid& grid, ado::SharedRecordset& table,
               Adodc::OnUnload onUnload = Adodc::OnUnload::Close);

} // namespace ui
