#pragma once

// The conversions between names and athlete codes: a lane that carries only a name gets its athlete's
// code and unit from the entries, a lane that carries only a code its name and unit. The athlete is
// looked up by group and name, or by group and code; the event plays no part, and of several matching
// entries the first in table order gives its values, as stored.

#include "platform/vb/Variant.h"

#include <QString>

namespace ado {
class Recordset;
}

namespace resultsdesk {

enum class LaneKey { Name, Code };

// What a lane gets: by name the athlete's code and unit, by code the name and unit. A lane without a
// match gets the empty text in both.
struct LaneIdentity {
    vb::Variant filled; // ID by name, 姓名 by code
    vb::Variant unit;
};

// The identity of the athlete of `group` whose name or code (as `by` says) is `key`, from the entries
// recordset `athletes`, which is left unfiltered.
LaneIdentity lookUpLane(ado::Recordset& athletes, const QString& group, const QString& key, LaneKey by);

// The eight lanes of the current row of `heats` (比赛进程, by position) converted against `athletes`:
// each lane's key (trimmed; Null reads as empty) looked up in `group`, the two other columns written.
// A write the recordset refuses raises with its reason, the lanes before it converted.
void convertHeatLanes(ado::Recordset& heats, ado::Recordset& athletes, const QString& group, LaneKey by);

} // namespace resultsdesk
