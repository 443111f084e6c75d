#pragma once

// The first round's heats: the check-in window's data control over 预备进程, where the arrangement appends
// the heats it makes. Reaching it loads the check-in window (hidden) when it is not loaded, as touching a
// window's data control does.

namespace ado {
class Recordset;
}

namespace checkin {

ado::Recordset& firstRoundHeats();

} // namespace checkin
