#pragma once

// The check of one heat row of the results table before its results are scored: the heading, the places
// of the named lanes, the number of athletes, lanes only partly filled and lane athletes the entries do not
// support. It reads only and corrects nothing; what it finds goes to the user through the asking, and a No
// to any of its questions ends the check there.

namespace ado {
class Recordset;
}
namespace ui {
class Asking;
}

namespace resultsdesk {

// Checks the current row of `heats` (a recordset on 比赛进程, read by position) against `athletes`, a
// snapshot of 运动员 that the check filters as it goes and leaves unfiltered. True when the check went
// through lane 8; false when it ended early (an incomplete heading, or No to a question).
bool checkHeat(const ado::Recordset& heats, ado::Recordset& athletes, ui::Asking& asking);

} // namespace resultsdesk
