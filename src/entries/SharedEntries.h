#pragma once

// The program's one entries recordset: the entries window's data control over 运动员, in batch mode. The
// windows that read or change the entries reach it here. Reaching it loads the entries window (hidden)
// when it is not loaded, as touching a window's data control does.

namespace ado {
class Recordset;
}
namespace ui {
class Adodc;
}

namespace entries {

// The data control, for the grids bound to the entries.
ui::Adodc& sharedEntriesControl();
// Its recordset.
ado::Recordset& sharedEntries();

} // namespace entries
