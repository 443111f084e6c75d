#pragma once

// The later rounds' heats: the check-in window's data control over 后续进程, where the later-round grouping
// appends the heats it makes. Reaching it loads the check-in window (hidden) when it is not loaded, as
// touching a window's data control does.

namespace ado {
class Recordset;
}

namespace checkin {

ado::Recordset& laterRoundHeats();

} // namespace checkin
