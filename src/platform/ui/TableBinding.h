#pragma once

// A window's table grid: its data control opens the whole table ("select * from <table>") on the
// connection it is given, and its grid binds to the control's recordset with every column at the default
// width. The platform does not know which database a window reads; the caller passes its connection text.

#include <QString>

namespace ui {

class Adodc;
class DataGrid;

// What opening the table does with a failure: raise it to the handler, or skip it (the window's
// procedure skips failing statements) and bind the grid to the recordset as it stands.
enum class OpenFailure { Raise, Skip };

void bindTable(Adodc& data, DataGrid& grid, const QString& connection, const QString& table,
               OpenFailure onFailure = OpenFailure::Raise);

} // namespace ui
