#pragma once

// Table 比赛进程: heat results, one row per heat, 44 text columns. After the four heat columns come five
// blocks of eight lanes in the order names, results, units, codes, places: lane L is positions 3+L, 11+L,
// 19+L, 27+L and 35+L. This is NOT the order of 预备进程/后续进程 (db/TableHeatRows.h), where units and
// codes come before results: never address one table with the other's positions.
//
// 小组序号 is the heat key: the database refuses an empty or repeated heat number. For a heat of a
// combined-event sub-event the place columns hold the lanes' combined-event points.

#include "db/HeatLanes.h"

#include <QString>

namespace db::heat {

inline const QString table = QStringLiteral("比赛进程");

using lanes::laneCount;

namespace col = lanes::col;

namespace pos {
using namespace lanes::pos;
// Lane L (1..8) of each block: pos::name(L) …
inline constexpr lanes::LaneBlock name{0}, result{1}, unit{2}, code{3}, place{4};
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    return lanes::columns<pos::name, pos::unit, pos::code, pos::result, pos::place, Kind::TextKey>();
}

} // namespace db::heat
