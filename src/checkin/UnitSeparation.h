#pragma once

// Keeping athletes of one unit out of the same first-round heat: the optional separation after the lane
// draw, and the check that finds the heats where a unit still stands twice.

#include "checkin/LaneDraw.h"

#include <QString>

namespace checkin {

// The forward pass, then the last-heat pass, over one event group's heats as the draw loads them. It draws
// nothing: the same heats always give the same result.
void SameUnitSeparation(LaneHeats& group);

// The whole separation on the shared recordset: sorts it by "项目码,组码" and writes every event group back
// in one transaction. A failure raises vb::Error and leaves the table as it was.
void separateUnits(ado::Recordset& heats);

// The positions (in the given order) of the rows where one non-empty trimmed unit stands in two of the
// eight unit columns; special heats are looked at too.
std::vector<size_t> SameUnitCheck(const std::vector<arrangement::HeatRow>& rows);

// The message for the heats the check found, empty when none was found.
QString sameUnitCheckMessage(int found);

} // namespace checkin
