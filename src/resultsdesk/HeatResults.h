#pragma once

// The heats with their results: the main window's data control over 比赛进程, under its results grid.
// Reaching it loads the main window (hidden) when it is not loaded, as touching a window's data control
// does. The main window stands above the subsystems, so the program registers how it is reached when it
// starts (and a test of the running program does likewise).

namespace ado {
class Recordset;
}
namespace ui {
class Adodc;
}

namespace resultsdesk {

// Loads the owning window if needed and answers its data control.
using HeatResultsOwner = ui::Adodc& (*)();
void setHeatResultsOwner(HeatResultsOwner owner);

ado::Recordset& heatResults();

} // namespace resultsdesk
