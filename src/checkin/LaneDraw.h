#pragma once

// The lane draw of 分配赛道: athletes exchanged at random among the occupied lanes of every event group of
// 预备进程, across all heats of the group at once.

#include "checkin/HeatTable.h"

#include <functional>
#include <vector>

namespace vb {
class Rng;
}

namespace checkin {

using LaneHeats = std::vector<arrangement::HeatRow*>;

// The rows of the table that form event groups: lane heats (not special, numbered, with an event or a group),
// in runs of consecutive rows with one trimmed (event, group) pair; a row passed over neither opens nor
// closes a run. Each heat of a run gets its 24 lane cells trimmed, Null read as the empty text, and `work`
// rearranges the run's heats; the rows of every run are returned, to be written back into their own rows.
std::vector<TableHeat> forEachLaneEventGroup(const std::vector<TableHeat>& rows,
                                             const std::function<void(LaneHeats&)>& work);

// Exchanges the athletes (name, unit and code together) of two lanes.
void exchangeLanes(arrangement::HeatRow& a, int laneA, arrangement::HeatRow& b, int laneB);

// 100 rounds over one event group: each reseeds from the clock and draws a heat and a lane twice; two
// occupied lanes (a name) exchange their athletes. Empty lanes stay empty, every heat keeps its count.
void LaneDraw(LaneHeats& group, vb::Rng& rng);

// The whole draw on the shared recordset: sorts it by "项目码,组码" and writes every drawn event group back
// in one transaction. A failure raises vb::Error and leaves the table as it was.
void drawLanes(ado::Recordset& heats, vb::Rng& rng);

} // namespace checkin
