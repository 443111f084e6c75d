#pragma once

// Tables 预备进程 (first-round heats) and 后续进程 (later-round heats) of the check-in desk: the same 44
// text columns, no key. After the four heat columns come five blocks of eight lanes in the order names,
// units, codes, results, places. This is NOT the order of 比赛进程 (db/TableHeats.h): never address one
// table with the other's positions.
//
// A lane heat puts lane L in the L-th column of each block. A special heat (no lanes) uses the 24 columns
// 姓名1 … 编码8 as one list of athlete IDs: slot s (1..24) is position slot(s).

#include "db/HeatLanes.h"

#include <QString>

namespace db::heatrow {

inline const QString firstRoundTable = QStringLiteral("预备进程");
inline const QString laterRoundsTable = QStringLiteral("后续进程");

using lanes::laneCount;
constexpr int slotCount = 24;

namespace col = lanes::col;

namespace pos {
using namespace lanes::pos;
// Lane L (1..8) of each block: pos::name(L) …
inline constexpr lanes::LaneBlock name{0}, unit{1}, code{2}, result{3}, place{4};
// Slot s (1..24) of a special heat's athlete list.
constexpr int slot(int s) {
    return round + s;
}
} // namespace pos

// Every column in table order (both tables).
inline const std::vector<Column>& columns() {
    return lanes::columns<pos::name, pos::unit, pos::code, pos::result, pos::place, Kind::Text>();
}

} // namespace db::heatrow
