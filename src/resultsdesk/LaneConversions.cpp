#include "resultsdesk/LaneConversions.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/Module1.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

namespace resultsdesk {

LaneIdentity lookUpLane(ado::Recordset& athletes, const QString& group, const QString& key, LaneKey by) {
    namespace col = db::athletes::col;
    const bool byName = by == LaneKey::Name;
    Module1::FilterOn2(athletes, col::group, group, byName ? col::name : col::id, key);
    LaneIdentity identity{QString(), QString()};
    // The filter makes the first passing row, in table order, current.
    if (athletes.recordCount() > 0)
        identity = {athletes.value(byName ? col::id : col::name), athletes.value(col::unit)};
    athletes.clearFilter();
    return identity;
}

void convertHeatLanes(ado::Recordset& heats, ado::Recordset& athletes, const QString& group, LaneKey by) {
    namespace pos = db::heat::pos;
    const bool byName = by == LaneKey::Name;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        const vb::Variant key = heats.value(byName ? pos::name(lane) : pos::code(lane));
        const LaneIdentity found =
            lookUpLane(athletes, group, key.isMissing() ? QString() : vb::trim(key.text()), by);
        heats.setValue(byName ? pos::code(lane) : pos::name(lane), found.filled);
        heats.setValue(pos::unit(lane), found.unit);
    }
}

} // namespace resultsdesk
